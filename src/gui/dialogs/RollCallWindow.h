#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

#include "gui/seams/ModalDialog.h"

class OffSiteDialog;
class QCheckBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTreeView;
class RollCallFilter;
class RollCallModel;
class RollCallReader;
class Session;
struct RollCallList;

// Everyone who is in, by group, to tick off at the assembly point; printed or saved as a
// PDF for when the computers stay behind. Not modal: the board goes on beside it. The list
// is read on a thread of its own, so the window never waits on the shared file. A
// ModalDialog for its fitting into the screen only: it is shown without a modal loop.
class RollCallWindow : public ModalDialog {
  Q_OBJECT
 public:
  explicit RollCallWindow(Session& session, QWidget* parent = nullptr);
  ~RollCallWindow() override;

  // Since when the board has been out of date; an invalid time while it is up to date.
  using BoardAge = std::function<QDateTime()>;
  void setBoardAge(BoardAge age) { m_boardAge = std::move(age); }

  // Shows the window in front and takes the roll call.
  void openRollCall();
  // Takes the roll call again, keeping the ticks of everyone still listed. Does nothing
  // while a reading is under way.
  void takeRollCall();
  bool isTaking() const;
  void printSheet();
  void saveSheet();
  // An administrator's choice of the states that mean away from the premises.
  void chooseOffSite();
  // The sheet on any paged device; answers its page count (0: it could not be painted).
  int paintSheet(QPagedPaintDevice& device) const;

  RollCallModel& model() { return *m_model; }
  RollCallFilter& filter() { return *m_filter; }
  // Empty while the list is as the file holds it.
  QString outOfDateSince() const;

 signals:
  // A reading has ended, well or not.
  void taken();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void onListRead(const RollCallList& list);
  void onReadFailed(const QString& message);
  void showHeader();
  void showCount();

  Session& m_session;
  BoardAge m_boardAge;
  std::unique_ptr<RollCallReader> m_reader;
  RollCallModel* m_model = nullptr;
  RollCallFilter* m_filter = nullptr;
  QTreeView* m_view = nullptr;
  QLabel* m_taken = nullptr;
  QLabel* m_outOfDate = nullptr;
  QLabel* m_count = nullptr;
  QCheckBox* m_onlyMissing = nullptr;
  QPushButton* m_refresh = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_pdf = nullptr;
  QPushButton* m_offSite = nullptr;
  OffSiteDialog* m_offSiteDialog = nullptr;  // made when first asked for
  QString m_failure;                         // why the last reading failed; empty when it did not
  bool m_hasList = false;
};
