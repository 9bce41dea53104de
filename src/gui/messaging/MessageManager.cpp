/*
 * Builds the two-list message manager window and runs its four commands: Check, Write, Read and
 * Delete. Each command is a single QAction that appears in the toolbar, the Messages menu and the
 * right-click menu. LoadMessages fills the Inbox and Sent Items lists from the session's message
 * store for the mailbox user set by prepare. Selection changes, double-clicks and keys in either
 * list all go through m_selectedMessageItem or the list's own selection. Reading, writing and
 * deleting are handed to the shared MessageDialog, to Prompts and to the store, and each ends by
 * reloading both lists.
 */
#include "gui/messaging/MessageManager.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/platform/DateTimeText.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
// Column 0 of every row carries the message id (used to read or delete it) and whether the message
// has a read time.
constexpr int kMessageIdRole = Qt::UserRole;
constexpr int kReadRole = Qt::UserRole + 1;

// Icons come from the embedded resources by base name, e.g. "mail_read" becomes
// ":/icons/mail_read.svg".
QIcon icon(const char* name) {
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}
}  // namespace

MessageManager::MessageManager(Session& session, MessageDialog& messageWindow, QWidget* parent)
    : ModalDialog(parent), m_session(session), m_messageWindow(messageWindow) {
  setObjectName(QStringLiteral("frmMessages"));
  setWindowTitle(tr("Messages"));
  resize(640, 480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 6);

  // Each command entry holds its caption, icon base name, the member it runs, and the object name
  // its action gets.
  struct Command {
    QString caption;
    const char* picture;
    void (MessageManager::*run)();
    const char* name;
  };
  const Command commands[] = {
      {tr("Check Messages"), "mail_check", &MessageManager::LoadMessages, "CheckMessages"},
      {tr("Write Message"), "mail_write", &MessageManager::WriteNewMessage, "WriteMessage"},
      {tr("Read Message"), "mail_read", &MessageManager::ReadSelectedMessage, "ReadMessage"},
      {tr("Delete Message"), "mail_delete", &MessageManager::DeleteSelectedMessage,
       "DeleteMessage"}};
  auto* menuBar = new QMenuBar(this);
  QMenu* file = menuBar->addMenu(tr("&File"));
  QAction* close = file->addAction(tr("&Close"));
  close->setObjectName(QStringLiteral("Close2"));
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QMenu* messages = menuBar->addMenu(tr("&Messages"));
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar->setIconSize(QSize(24, 24));
  m_popup = new QMenu(this);
  m_popup->setObjectName(QStringLiteral("PopupMenu"));
  // A separator goes in before the third command, so Check and Write stand apart from Read and
  // Delete in all three places.
  for (int i = 0; i < 4; ++i) {
    const Command& c = commands[i];
    if (i == 2) {
      toolBar->addSeparator();
      messages->addSeparator();
      m_popup->addSeparator();
    }
    // One action serves the toolbar, the menu and the pop-up menu alike.
    auto* a = new QAction(icon(c.picture), c.caption, this);
    a->setObjectName(QString::fromLatin1(c.name));
    // Each command runs under Failures::guard, so an exception is reported under this window's
    // logged class name instead of leaving the Qt slot.
    connect(a, &QAction::triggered, this,
            [this, run = c.run] { Failures::guard(this, [&] { (this->*run)(); }); });
    toolBar->addAction(a);
    messages->addAction(a);
    m_popup->addAction(a);
  }
  column->setMenuBar(menuBar);
  column->addWidget(toolBar);

  // The Inbox sits above Sent Items in a vertical splitter. Each list has a caption label whose
  // mnemonic moves the focus to that list.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  auto* inBox = new QWidget(splitter);
  auto* inColumn = new QVBoxLayout(inBox);
  inColumn->setContentsMargins(6, 0, 6, 0);
  auto* inCaption = new QLabel(tr("&Inbox"), inBox);
  inColumn->addWidget(inCaption);
  //: Column title: the sender
  m_inList = makeList(QStringLiteral("inList"), tr("From"));
  inCaption->setBuddy(m_inList);
  inColumn->addWidget(m_inList);
  auto* sentBox = new QWidget(splitter);
  auto* sentColumn = new QVBoxLayout(sentBox);
  sentColumn->setContentsMargins(6, 0, 6, 0);
  auto* sentCaption = new QLabel(tr("&Sent Items"), sentBox);
  sentColumn->addWidget(sentCaption);
  //: Column title: the recipient
  m_sentList = makeList(QStringLiteral("sentList"), tr("To"));
  sentCaption->setBuddy(m_sentList);
  sentColumn->addWidget(m_sentList);
  column->addWidget(splitter, 1);
}

// Both lists are built here alike; only the title of the first column differs.
QTreeWidget* MessageManager::makeList(const QString& name, const QString& partyColumn) {
  auto* list = new QTreeWidget(this);
  list->setObjectName(name);
  list->setColumnCount(3);
  list->setHeaderLabels({partyColumn,
                         //: Column title: when the message was sent
                         tr("Sent"),
                         //: Column title
                         tr("Subject")});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setAllColumnsShowFocus(true);
  // Sorting is off and the header cannot be clicked, so rows stay in the order the store's mailbox
  // returns them.
  list->setSortingEnabled(false);
  list->header()->setSectionsClickable(false);
  list->setColumnWidth(0, 140);
  // The sent time is shown whole, however the locale writes it.
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // The custom context menu shows the shared pop-up at the click point, mapped from viewport
  // coordinates to global ones.
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->installEventFilter(this);
  connect(list, &QTreeWidget::customContextMenuRequested, this,
          [this, list](const QPoint& at) { m_popup->popup(list->viewport()->mapToGlobal(at)); });
  connect(list, &QTreeWidget::itemDoubleClicked, this,
          [this, list] { Failures::guard(this, [&] { inListDblClick(list); }); });
  // The selection, not the current row: the list taking the focus makes a row current
  // that nobody chose.
  connect(list, &QTreeWidget::itemSelectionChanged, this,
          [this, list] { Failures::guard(this, [&] { listSelectionChanged(list); }); });
  return list;
}

// The filter handles both lists. It watches for focus arriving by Tab, and for Delete, Return and
// Enter presses.
bool MessageManager::eventFilter(QObject* watched, QEvent* event) {
  // Tab into a list while no message is chosen chooses its current row, as the keyboard
  // user sees it; a list that takes the focus any other way chooses nothing.
  if (event->type() == QEvent::FocusIn && (watched == m_inList || watched == m_sentList) &&
      !m_selectedMessageItem) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    auto* list = static_cast<QTreeWidget*>(watched);
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
        list->topLevelItemCount() > 0) {
      // A list with no current row takes its first row, so Tab always selects something when the
      // list has rows.
      if (!list->currentItem()) list->setCurrentItem(list->topLevelItem(0));
      list->currentItem()->setSelected(true);
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == m_inList || watched == m_sentList)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Delete is passed on as 46 and Return or Enter as 13, the codes inListKeyUp tests. Returning
    // true consumes the key so the list does nothing more with it.
    if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter) {
      Failures::guard(this, [&] { inListKeyUp(key == Qt::Key_Delete ? 46 : 13); });
      return true;
    }
  }
  return ModalDialog::eventFilter(watched, event);
}

void MessageManager::FormShow() {
  LoadMessages();
}

// Both lists are rebuilt from scratch. A message the mailbox user sent to themselves passes both
// tests and appears in both lists.
void MessageManager::LoadMessages() {
  m_inList->clear();
  m_sentList->clear();
  // Clearing frees the rows, so the remembered selection must not point at them any longer.
  m_selectedMessageItem = nullptr;
  MessageStore& store = m_session.messages();
  for (const Message& m : store.mailbox(m_mailboxUserId)) {
    auto add = [&](QTreeWidget* list, int party) {
      auto* row = new QTreeWidgetItem(list);
      row->setText(0, store.LookupUserName(party));
      // A message with a read time gets the read icon; one without gets the unread icon.
      row->setIcon(0, icon(m.timeRead ? "mail_read" : "mail_unread"));
      row->setData(0, kMessageIdRole, m.id);
      row->setData(0, kReadRole, m.timeRead.has_value());
      row->setText(1, DateTimeText::toShortDisplay(m.timeSent));
      row->setText(2, m.subject);
    };
    if (m.toUserId == m_mailboxUserId) add(m_inList, m.fromUserId);
    if (m.fromUserId == m_mailboxUserId) add(m_sentList, m.toUserId);
  }
  m_selectedMessageItem = nullptr;  // filling moved the current rows
}

// Clearing the other list's selection fires that list's own itemSelectionChanged with an empty
// selection. The else branch resets the choice only when the remembered row belongs to that list,
// so the row just chosen stays chosen.
void MessageManager::listSelectionChanged(QTreeWidget* list) {
  const auto selected = list->selectedItems();
  if (!selected.isEmpty()) {
    inListSelectItem(selected.first());
    // One highlighted row in the window: the one the commands act on.
    (list == m_inList ? m_sentList : m_inList)->clearSelection();
  } else if (m_selectedMessageItem && m_selectedMessageItem->treeWidget() == list) {
    inListSelectItem(nullptr);
  }
}

void MessageManager::inListSelectItem(QTreeWidgetItem* item) {
  m_selectedMessageItem = item;
}

// The read window can change a message's read state, so the lists reload whatever the window
// returns.
void MessageManager::openMessage(int messageId) {
  m_messageWindow.prepare(TMessageMode::mmRead, messageId);
  Modal::exec(m_messageWindow);
  LoadMessages();
}

void MessageManager::ReadSelectedMessage() {
  if (!m_selectedMessageItem) return;
  openMessage(m_selectedMessageItem->data(0, kMessageIdRole).toInt());
}

// A double-click opens the clicked list's own selected row, not the remembered one.
void MessageManager::inListDblClick(QTreeWidget* list) {
  const auto selected = list->selectedItems();
  if (selected.isEmpty()) return;
  openMessage(selected.first()->data(0, kMessageIdRole).toInt());
}

// Codes other than 46 and 13 do nothing.
void MessageManager::inListKeyUp(int key) {
  if (key == 46) DeleteSelectedMessage();
  if (key == 13) ReadSelectedMessage();
}

void MessageManager::WriteNewMessage() {
  m_messageWindow.prepare(TMessageMode::mmNew);
  // The lists reload only when the write window closes accepted.
  if (Modal::exec(m_messageWindow) == QDialog::Accepted) LoadMessages();
}

// Nothing happens without a chosen row. The confirmation shows the subject and sent time from
// columns 2 and 1, and defaults to No.
void MessageManager::DeleteSelectedMessage() {
  if (!m_selectedMessageItem) return;
  const QTreeWidgetItem* row = m_selectedMessageItem;
  if (Prompts::show(
          MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
          tr("Deleting Message:\r\nSubject %1\r\nSent %2").arg(row->text(2), row->text(1))) !=
      MsgAnswer::Yes)
    return;
  // A failed delete is told: the user must not believe the message gone.
  m_session.messages().remove(row->data(0, kMessageIdRole).toInt());
  // Reloading also drops the pointer to the deleted row.
  LoadMessages();
}
