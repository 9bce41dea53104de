/*
 * Lists the staff matching a text in board-style rows and keeps the chosen row's user id in
 * m_selectedResultId. Search fills the list and resets the id, and FormShow then selects the first
 * row. Choosing a row by click, keys or context menu updates the id. A double click or Enter also
 * opens the status dialog in view mode for that user, and the context menu passes the id to the
 * board's user-menu opener.
 */
#include "gui/dialogs/TfrmSearch.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Session.h"
#include "gui/dialogs/TfrmStatus.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/widgets/StaffLineItem.h"
#include "gui/widgets/StateImages.h"

TfrmSearch::TfrmSearch(Session& session, const StateImages& images, TfrmStatus& status,
                       QWidget* parent)
    : ModalDialog(parent), m_session(session), m_images(images), m_status(status) {
  setObjectName(QStringLiteral("frmSearch"));
  setWindowTitle(QStringLiteral("Search Results"));
  resize(640, 300);
  auto* column = new QVBoxLayout(this);
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("lvUsers"));
  m_list->setColumnCount(5);
  m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Note"),
                           QStringLiteral("Phone/Ext"), QStringLiteral("Mobile")});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setAllColumnsShowFocus(true);
  m_list->header()->setSectionsClickable(false);
  m_list->setColumnWidth(0, 140);
  m_list->setColumnWidth(1, 120);
  m_list->setColumnWidth(2, 180);
  m_list->setColumnWidth(3, 80);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list->installEventFilter(this);
  column->addWidget(m_list);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(ok);
  column->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Clearing the list reports a null current item, which lvUsersSelectItem ignores.
    Failures::guard(this, [&] { lvUsersSelectItem(item); });
  });
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    Failures::guard(this, [&] {
      // The clicked row is recorded first, so the status dialog opens for it and not for an older
      // choice.
      lvUsersSelectItem(item);
      lvUsersDblClick();
    });
  });
  connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu acts on the row it was opened on; below the rows, on the chosen one.
    if (QTreeWidgetItem* item = m_list->itemAt(at)) {
      m_list->setCurrentItem(item);
      lvUsersSelectItem(item);
    }
    // Nothing opens when no opener was set or no row has been chosen, since 0 marks no selection.
    if (m_openUserMenu && m_selectedResultId != 0)
      m_openUserMenu(m_selectedResultId, m_list->viewport()->mapToGlobal(at));
  });
}

// The id is reset before filling, so an empty result leaves 0 rather than a user from the previous
// search.
int TfrmSearch::Search(const QString& text) {
  m_list->clear();
  m_selectedResultId = 0;
  for (const StaffLine& line : m_session.staff().search(text))
    fillStaffLine(new QTreeWidgetItem(m_list), line, m_session.states().text(line.status),
                  m_images);
  return m_list->topLevelItemCount();
}

void TfrmSearch::FormShow() {
  m_list->setFocus();
  // When there are rows, the first is scrolled to, made current and recorded, so OK or Enter acts
  // on it right away.
  if (m_list->topLevelItemCount() == 0) return;
  QTreeWidgetItem* first = m_list->topLevelItem(0);
  m_list->scrollToItem(first);
  m_list->setCurrentItem(first);
  lvUsersSelectItem(first);
}

void TfrmSearch::lvUsersSelectItem(QTreeWidgetItem* item) {
  if (!item) return;
  m_selectedResultId = lineUserId(item);
}

void TfrmSearch::lvUsersDblClick() {
  // Passing false asks for view mode, so the status is shown, not changed.
  m_status.prepare(m_selectedResultId, false);
  Modal::exec(m_status);
}

void TfrmSearch::lvUsersKeyPress(int key) {
  // 13 is the code that eventFilter passes for both Return and Enter.
  if (key == 13) lvUsersDblClick();
}

bool TfrmSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Failures::guard(this, [this] { lvUsersKeyPress(13); });
      // The key is consumed here, so the list never sees it and it cannot go on to press the
      // dialog's default OK button instead.
      return true;
    }
  }
  return ModalDialog::eventFilter(watched, event);
}
