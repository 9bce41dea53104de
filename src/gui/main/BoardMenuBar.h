#pragma once

class QMenu;
class StatusToolBar;
class BoardWindow;

// The board's menu bar: File, View, the given Groups menu, Status (the toolbar's states),
// Messages and Help. Each entry carries the object name the board's commands are known by
// and calls the board's handler through the failure guard.
void BuildBoardMenuBar(BoardWindow& board, QMenu& groupsMenu, StatusToolBar& toolBar);
