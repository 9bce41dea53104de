/*
 * Keeps the window's catalogue of states in StateList and its toolbar buttons in step with it.
 * GetStates reads every row of the States table into a fresh TState each, and then BuildButtons
 * shows one button per state. The states are looked up by id with a linear search. GetStateText
 * turns a failed lookup into a fixed fallback, so its callers always get an icon index and a
 * caption.
 */
#include <QToolBar>
#include <QToolButton>

#include "app/TfrmMain.h"
#include "core/platform/AppError.h"

void TfrmMain::GetStates() {
  // The failure is held rather than left to propagate, so the query is closed and the buttons are
  // rebuilt on every path; only then is it thrown again, inside the context.
  withContext(QStringLiteral("TfrmMain.GetStates>"), [this] {
    // Whatever happens, the query closes and the toolbar follows the catalogue held.
    std::exception_ptr failure;
    try {
      GenQuery.close();
      GenQuery.clear();
      GenQuery.add(QStringLiteral("SELECT * FROM States;"));
      // If a row fails while it is being read, the list keeps the rows read before it, and the
      // buttons show those.
      GenQuery.open();
      // The old entries go only once the new catalogue could be read.
      ClearStates();
      for (; !GenQuery.eof(); GenQuery.next()) {
        auto s = std::make_unique<TState>();
        s->StateID = GenQuery.field(QStringLiteral("StateID")).asInteger();
        s->Away = GenQuery.field(QStringLiteral("Away")).asBoolean();
        s->StateDescription = GenQuery.field(QStringLiteral("StateDescription")).asString();
        s->IconIndex = GenQuery.field(QStringLiteral("IconIndex")).asInteger();
        s->DefaultMinAway = GenQuery.field(QStringLiteral("DefaultMinAway")).asInteger();
        s->PromptForTime = GenQuery.field(QStringLiteral("PromptForTime")).asBoolean();
        s->UseLunchTime = GenQuery.field(QStringLiteral("UseLunchTime")).asBoolean();
        s->UseStartTime = GenQuery.field(QStringLiteral("UseStartTime")).asBoolean();
        s->Available = GenQuery.field(QStringLiteral("Available")).asBoolean();
        StateList.push_back(std::move(s));
      }
    } catch (...) {
      failure = std::current_exception();
    }
    GenQuery.close();
    BuildButtons();
    // Rethrown after the toolbar is rebuilt, so the caller's error handling sees the failure while
    // the window already shows what was read.
    if (failure) std::rethrow_exception(failure);
  });
}

void TfrmMain::ClearStates() { StateList.clear(); }

// Returns the first entry whose StateID matches. A missing id throws, so with no state 7 the
// message is "StateID : 7 not found.".
TState* TfrmMain::GetStateInfoAsTState(int stateId) {
  return withContext(QStringLiteral("TfrmMain.GetStateInfoAsTState>"), [&]() -> TState* {
    for (const auto& s : StateList)
      if (s->StateID == stateId) return s.get();
    throw AppError(QStringLiteral("StateID : ") + QString::number(stateId) + QStringLiteral(" not found."));
  });
}

void TfrmMain::GetStateText(int stateId, int& imageIndex, QString& text) {
  // A std::exception from the lookup is not passed on: the outputs fall back to image 0 and
  // "Unknown".
  try {
    const TState* s = GetStateInfoAsTState(stateId);
    imageIndex = s->IconIndex;
    text = s->StateDescription;
  } catch (const std::exception&) {
    imageIndex = 0;
    text = QStringLiteral("Unknown");
  }
}

void TfrmMain::BuildButtons() {
  withContext(QStringLiteral("TfrmMain.BuildButtons>"), [this] {
    for (QAction* a : ToolButtonActions) a->setVisible(false);
    // Every button is hidden first, then only as many are shown as there are both states and
    // buttons. For example, five states show buttons one to five, each tagged with its StateID.
    for (size_t i = 0; i < StateList.size() && i < ToolButtons.size(); ++i) {
      const TState& s = *StateList[i];
      QToolButton* b = ToolButtons[i];
      b->setIcon(Images.toolIcon(s.IconIndex));
      b->setProperty("imageIndex", s.IconIndex);
      b->setProperty("tag", s.StateID);
      b->setText(s.StateDescription);
      ToolButtonActions[i]->setVisible(true);
    }
  });
}
