#include "gui/messaging/MessageDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/messaging/MessageStore.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/TextLines.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kUserIdRole = Qt::UserRole;
}

MessageDialog::MessageDialog(Session& session, QWidget* parent)
    : ModalDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("frmMessagefrm"));
  //: Window title: one message, written or read
  setWindowTitle(tr("Message"));
  resize(520, 420);
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  m_from = new QLabel(this);
  m_from->setObjectName(QStringLiteral("lbFrom"));
  m_to = new QComboBox(this);
  m_to->setObjectName(QStringLiteral("cbTo"));
  m_to->setEditable(true);
  m_to->setInsertPolicy(QComboBox::NoInsert);
  // The box and the line typed in it are named alike: a reader lands on either.
  //: The recipient box, named for a screen reader
  m_to->setAccessibleName(tr("To"));
  m_to->lineEdit()->setAccessibleName(tr("To"));
  m_subject = new QLineEdit(this);
  m_subject->setObjectName(QStringLiteral("edtSubject"));
  form->addRow(tr("From :"), m_from);
  form->addRow(tr("&To :"), m_to);
  form->addRow(tr("&Subject :"), m_subject);
  column->addLayout(form);
  auto* bodyCaption = new QLabel(tr("&Message"), this);
  column->addWidget(bodyCaption);
  m_body = new QPlainTextEdit(this);
  m_body->setObjectName(QStringLiteral("memMessage"));
  m_body->setTabChangesFocus(true);
  bodyCaption->setBuddy(m_body);
  column->addWidget(m_body, 1);
  auto* times = new QFormLayout();
  m_sent = new QLabel(this);
  m_sent->setObjectName(QStringLiteral("lbSentDate"));
  m_read = new QLabel(this);
  m_read->setObjectName(QStringLiteral("lbReadDate"));
  times->addRow(tr("Sent Time :"), m_sent);
  //: When the message was read
  times->addRow(tr("Read Time :"), m_read);
  auto* bottom = new QHBoxLayout();
  bottom->addLayout(times);
  bottom->addStretch();
  m_send = new QPushButton(tr("Se&nd"), this);
  m_send->setObjectName(QStringLiteral("btnSend"));
  m_reply = new QPushButton(tr("&Reply"), this);
  m_reply->setObjectName(QStringLiteral("btnReply"));
  m_reply->setAutoDefault(false);
  m_reply->hide();
  m_close = new QPushButton(tr("&Close"), this);
  m_close->setObjectName(QStringLiteral("btnClose"));
  m_close->setAutoDefault(false);
  // No button takes Enter: a line typed and ended with Enter is no message to send. Enter in
  // the subject goes on to the body; Ctrl+Enter sends from anywhere in the window.
  m_send->setAutoDefault(false);
  m_subject->installEventFilter(this);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* send = new QShortcut(keys, this);
    connect(send, &QShortcut::activated, this, [this] {
      if (m_send->isVisible()) m_send->click();
    });
  }
  bottom->addWidget(m_reply, 0, Qt::AlignBottom);
  bottom->addWidget(m_send, 0, Qt::AlignBottom);
  bottom->addWidget(m_close, 0, Qt::AlignBottom);
  column->addLayout(bottom);

  connect(m_send, &QPushButton::clicked, this, [this] {
    // A failed send keeps the window open with everything typed.
    bool sent = false;
    Failures::guard(this, [&] { sent = btnSendClick(); });
    if (sent) accept();
  });
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_reply, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { btnReplyClick(); }); });
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_subject && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & Qt::ControlModifier)) {
      m_body->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return ModalDialog::eventFilter(watched, event);
}

void MessageDialog::prepare(TMessageMode mode, int id) {
  m_mode = mode;
  if (mode == TMessageMode::mmNewToReceiver) m_receiverId = id;
  if (mode == TMessageMode::mmRead) m_readMessageId = id;
}

void MessageDialog::FormShow() {
  m_sent->clear();
  m_to->clear();
  m_to->setEditText(QString());
  m_from->clear();
  m_read->clear();
  m_subject->clear();
  m_body->clear();
  if (m_mode == TMessageMode::mmRead)
    showForReading();
  else
    showForWriting();
}

void MessageDialog::showForWriting() {
  m_reply->hide();
  m_send->show();
  m_to->setEnabled(true);
  m_from->setEnabled(true);
  m_subject->setReadOnly(false);
  m_body->setReadOnly(false);
  m_to->setFocus();
  const int local = m_session.localUserId();
  for (const Recipient& r : m_session.messages().recipients()) {
    m_to->addItem(r.entry, r.userId);
    if (r.userId == local) {
      m_from->setText(r.name);
      m_fromUserId = r.userId;
    }
    if (m_mode == TMessageMode::mmNewToReceiver && r.userId == m_receiverId) {
      m_to->setCurrentIndex(m_to->count() - 1);
      m_toUserId = m_receiverId;
      m_to->setEnabled(false);  // the recipient is given
    }
  }
  if (m_to->isEnabled()) m_to->setEditText(QString());
}

void MessageDialog::showForReading() {
  m_send->hide();
  m_to->setEnabled(false);
  m_from->setEnabled(false);
  m_subject->setReadOnly(true);
  m_body->setReadOnly(true);
  m_close->setFocus();
  const auto message = m_session.messages().message(m_readMessageId);
  if (!message) return;  // gone meanwhile (its sender deleted it): nothing to show or stamp
  m_fromUserId = message->fromUserId;
  m_toUserId = message->toUserId;
  m_subject->setText(message->subject);
  m_body->setPlainText(ToEditorLineEnds(message->body));
  m_sent->setText(DateTimeText::toShortDisplay(message->timeSent));
  if (message->timeRead) m_read->setText(DateTimeText::toShortDisplay(*message->timeRead));
  m_to->setEditText(LookupUserName(m_toUserId));
  m_from->setText(LookupUserName(m_fromUserId));
  if (m_toUserId == m_session.localUserId() && !message->timeRead)
    m_read->setText(
        DateTimeText::toShortDisplay(MarkMessageRead(m_readMessageId, m_session.localUserId())));
  // A message to oneself from a colleague who is still on the board can be answered here.
  bool senderThere = false;
  for (const Recipient& r : m_session.messages().recipients())
    senderThere = senderThere || r.userId == m_fromUserId;
  m_reply->setVisible(m_toUserId == m_session.localUserId() && senderThere &&
                      m_fromUserId != m_toUserId);
}

void MessageDialog::btnReplyClick() {
  if (m_mode != TMessageMode::mmRead || m_reply->isHidden()) return;
  const QString subject = m_subject->text();
  // "Re:" stays as it is, so that a stored one is recognised whatever the language; the
  // quote heading is written in the language of the one who replies, as mail programs do.
  QStringList quoted;
  for (const QString& line : m_body->toPlainText().split(QLatin1Char('\n')))
    quoted << QStringLiteral("> ") + line;
  //: Above the quoted message in a reply: %1 the sender, %2 when it was sent.
  const QString heading =
      tr("%1 wrote on %2:").arg(m_from->text(), m_sent->text()) + QStringLiteral("\n");
  // The same window turns into a new message to the sender.
  prepare(TMessageMode::mmNewToReceiver, m_fromUserId);
  FormShow();
  m_subject->setText(subject.startsWith(QStringLiteral("Re:"), Qt::CaseInsensitive)
                         ? subject
                         : QStringLiteral("Re: ") + subject);
  m_body->setPlainText(QStringLiteral("\n\n") + heading + quoted.join(QLatin1Char('\n')));
  m_body->moveCursor(QTextCursor::Start);
  m_body->setFocus(Qt::OtherFocusReason);
}

bool MessageDialog::FindRecipient() {
  bool found = false;
  const QString typed = m_to->currentText();
  for (int i = 0; i < m_to->count(); ++i)
    if (m_to->itemText(i).compare(typed, Qt::CaseInsensitive) == 0) {
      m_toUserId = m_to->itemData(i, kUserIdRole).toInt();
      found = true;
    }
  return found;
}

QString MessageDialog::LookupUserName(int userId) {
  return m_session.messages().LookupUserName(userId);
}

QDateTime MessageDialog::MarkMessageRead(int messageId, int userId) {
  return m_session.messages().MarkMessageRead(messageId, userId, Clock::now());
}

bool MessageDialog::btnSendClick() {
  if (m_mode == TMessageMode::mmRead) return false;
  const auto refuse = [](const QString& text) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, text);
    return false;
  };
  if (!FindRecipient()) return refuse(tr("Cannot find recipient.  Cannot Send."));
  const QString subject = m_subject->text();
  const QString body = ToStoredLineEnds(m_body->toPlainText());
  if (subject.contains(QChar(0)) || body.contains(QChar(0)))
    return refuse(tr("The message holds a NUL character, which cannot be sent. Please remove it."));
  // A colleague deleted while the window was open is no recipient any more.
  if (!m_session.messages().send(m_fromUserId, m_toUserId, Clock::now(), subject, body))
    return refuse(tr("Cannot find recipient.  Cannot Send."));
  return true;
}
