#include <QAction>
#include <QVariant>

#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/dialogs/TfrmStatus.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "gui/seams/Modal.h"

void TfrmMain::UpdateStatus(int userId, int stateId) {
  withContext(QStringLiteral("TfrmMain.UpdateStatus>"), [&] {
    const TState* state = GetStateInfoAsTState(stateId);
    if (state->PromptForTime) {
      frmStatus->UserID = userId;
      frmStatus->EditMode = true;
      frmStatus->StateID = stateId;
      Modal::exec(*frmStatus);
    } else {
      const QDateTime now = Clock::now();
      frmStatus->WriteStatus(userId, stateId, now, now.addSecs(qint64{state->DefaultMinAway} * 60), state->Available,
                             QString());
    }
    RefreshUserList();
  });
}

void TfrmMain::StatusChangeClick(QObject* sender) { UpdateStatus(LocalUserID, sender->property("tag").toInt()); }

void TfrmMain::StatusMenuClick(QObject* sender) {
  const int stateId = qobject_cast<QAction*>(sender) ? qobject_cast<QAction*>(sender)->data().toInt()
                                                     : sender->property("tag").toInt();
  UpdateStatus(IsAdministrator ? SelectedUserID : LocalUserID, stateId);
}
