/*
 * Lays out a fixed-height strip with the local user's state picture in its frame, their bold name
 * and status, and an editable search box with a Find button. showUser fills in the picture, name
 * and status. Find or Enter emits findRequested. rememberSearch is connected to that signal first,
 * so it moves the trimmed text to the top of the recent searches before later listeners read
 * searchText. An event filter raises the flat Find button while it holds the focus.
 */
#include "gui/main/LocalUserPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/widgets/StateIconFrame.h"

LocalUserPanel::LocalUserPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("LocalUserPanel"));
  setFixedHeight(52);
  setAccessibleName(tr("Your status and search"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  auto* frame = new StateIconFrame(this);
  m_picture = frame->picture();
  m_picture->setObjectName(QStringLiteral("localStatePicture"));
  row->addWidget(frame);
  auto* nameColumn = new QVBoxLayout();
  m_name = new QLabel(this);
  m_name->setObjectName(QStringLiteral("lbLocalName"));
  QFont bold = m_name->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  m_name->setFont(bold);
  nameColumn->addWidget(m_name);
  auto* statusRow = new QHBoxLayout();
  statusRow->addWidget(new QLabel(tr("Status :"), this));
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lbLocalStatus"));
  statusRow->addWidget(m_status);
  statusRow->addStretch();
  nameColumn->addLayout(statusRow);
  row->addLayout(nameColumn);
  row->addStretch();
  row->addWidget(new QLabel(tr("User Search :"), this));
  m_search = new QComboBox(this);
  m_search->setObjectName(QStringLiteral("cbSearchName"));
  m_search->setEditable(true);
  // Its list holds the recent searches, newest first, each once.
  m_search->setInsertPolicy(QComboBox::NoInsert);
  m_search->setMaxCount(kRecentSearches);
  // Wide enough for a name, narrower when the window is narrow.
  m_search->setMinimumWidth(90);
  m_search->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_search->setMinimumContentsLength(16);
  // A screen reader names the box and the field it is typed in alike.
  m_search->setAccessibleName(tr("Find a colleague by name"));
  m_search->lineEdit()->setAccessibleName(m_search->accessibleName());
  row->addWidget(m_search);
  auto* find = new QPushButton(QIcon(QStringLiteral(":/icons/state14.svg")), tr("Find"), this);
  find->setObjectName(QStringLiteral("btnFind"));
  find->setFlat(true);
  find->setAutoDefault(false);
  // A flat button draws no focus: it is raised while it has the focus.
  find->installEventFilter(this);
  m_find = find;
  row->addWidget(find);
  // Connected before any outside listener, so rememberSearch runs first and searchText then
  // returns the trimmed entry it made current; Enter adds nothing by itself because of NoInsert.
  connect(this, &LocalUserPanel::findRequested, this, &LocalUserPanel::rememberSearch);
  connect(find, &QPushButton::clicked, this, &LocalUserPanel::findRequested);
  connect(m_search->lineEdit(), &QLineEdit::returnPressed, this, &LocalUserPanel::findRequested);
}

void LocalUserPanel::showUser(const QString& name, const QString& status, const QPixmap& picture,
                              int imageIndex) {
  m_picture->setPixmap(picture);
  m_picture->setProperty("imageIndex", imageIndex);
  // A screen reader hears the status on the picture too.
  m_picture->setAccessibleName(tr("Status: %1").arg(status));
  m_status->setText(status);
  m_name->setText(name);
}

bool LocalUserPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_find && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    m_find->setFlat(event->type() == QEvent::FocusOut);
  // The event is never consumed, so the button still gets its focus events.
  return QFrame::eventFilter(watched, event);
}

void LocalUserPanel::rememberSearch() {
  const QString text = m_search->currentText().trimmed();
  if (text.isEmpty()) return;
  // MatchFixedString ignores case, so typing smith replaces an earlier Smith rather than listing
  // both.
  const int earlier = m_search->findText(text, Qt::MatchFixedString);
  if (earlier >= 0) m_search->removeItem(earlier);
  // When the list is full at 10, the last and oldest entry goes; after a duplicate was removed the
  // count is 9 and nothing more is dropped.
  if (m_search->count() == kRecentSearches) m_search->removeItem(kRecentSearches - 1);
  m_search->insertItem(0, text);
  m_search->setCurrentIndex(0);
}

void LocalUserPanel::focusSearch() {
  m_search->setFocus(Qt::ShortcutFocusReason);
  m_search->lineEdit()->selectAll();
}

// This text is not trimmed, unlike the remembered entries.
QString LocalUserPanel::searchText() const {
  return m_search->currentText();
}
