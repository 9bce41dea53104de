#pragma once

class QMenu;
class TfrmMain;

// The board's menu bar: File, View, the given Groups menu, Messages and Help. Each entry
// carries the object name the board's commands are known by and calls the board's
// handler through the failure guard.
void BuildBoardMenuBar(TfrmMain& board, QMenu& groupsMenu);
