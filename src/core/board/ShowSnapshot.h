#pragma once

struct BoardSnapshot;
class BoardModel;
class StateCatalogue;

// Brings a board's lines up to date from a snapshot: the whole listing, or its journal
// rows. False, with the lines untouched, when the rows cannot: a colleague who just
// registered or joined the group has a row but no line, and only the listing has it. The
// snapshot's lines move into the model.
bool ShowSnapshot(BoardModel& model, BoardSnapshot& s, const StateCatalogue& states);
