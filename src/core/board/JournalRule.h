#pragma once

#include <cstdint>

// How many ids below the newest the journal keeps after every append.
constexpr std::int64_t kJournalKeep = 50;

// The journal can bring a board up to date only while it still holds every row the
// board has not seen: the newest id is at most 51 above the board's, and not below it
// (a newest id below the board's means the file was replaced).
bool CanUseJournal(std::int32_t lastDeltaId, std::uint32_t newest);

// CR LF pairs become one blank (and a lone CR or LF one blank), so a note shows on one line.
#include <QString>
QString NoteOnOneLine(const QString& note);
