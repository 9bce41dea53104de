/*
 * Finds staff by name and lists them as board lines, then opens a chosen person's status or user
 * menu. A query comes either from Search, which puts the text into the box, or from typing, which
 * restarts a 300 ms single-shot timer whose timeout calls searchAsTyped. Both paths go through
 * showResults, which refills the model and resets the chosen user to 0. Selection, double-click,
 * Enter and the context menu all pass through lvUsersSelectItem, which sets the user id that the
 * status dialog and the user menu act on.
 */
#include "gui/dialogs/SearchDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/board/BoardModel.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/widgets/StaffListView.h"
#include "gui/widgets/StateImages.h"

namespace {
// Long enough not to search at every key of a name typed at speed.
constexpr int kTypingPauseMs = 300;
}  // namespace

SearchDialog::SearchDialog(Session& session, const StateImages& images, StatusDialog& status,
                           QWidget* parent)
    : ModalDialog(parent), m_session(session), m_images(images), m_status(status) {
  setObjectName(QStringLiteral("frmSearch"));
  setWindowTitle(tr("Search Results"));
  // Room for every column of a board line, the note included.
  resize(860, 340);
  auto* column = new QVBoxLayout(this);
  m_text = new QLineEdit(this);
  m_text->setObjectName(QStringLiteral("edtSearch"));
  m_text->setClearButtonEnabled(true);
  m_text->setAccessibleName(tr("Find a colleague by name"));
  column->addWidget(m_text);
  m_typingPause.setObjectName(QStringLiteral("SearchPause"));
  m_typingPause.setSingleShot(true);
  m_typingPause.setInterval(kTypingPauseMs);
  // textEdited fires only on the user's own edits, so text set by Search never starts the pause.
  connect(m_text, &QLineEdit::textEdited, this, [this] { m_typingPause.start(); });
  connect(&m_typingPause, &QTimer::timeout, this,
          [this] { Failures::guard(this, [this] { searchAsTyped(); }); });
  m_model = new BoardModel(this);
  m_model->setWatch(&m_session.backWatch());
  m_list = new StaffListView(*m_model, m_images, this);
  m_list->setObjectName(QStringLiteral("lvUsers"));
  m_list->setAccessibleName(tr("Search Results"));
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list->installEventFilter(this);
  column->addWidget(m_list);
  auto* ok = new QPushButton(tr("&OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(ok);
  column->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Moving the current row, by mouse or by arrow keys, changes the chosen user.
  connect(
      m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
      [this](const QModelIndex& line) { Failures::guard(this, [&] { lvUsersSelectItem(line); }); });
  connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& line) {
    Failures::guard(this, [&] {
      lvUsersSelectItem(line);
      lvUsersDblClick();
    });
  });
  connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu acts on the row it was opened on; below the rows, on the chosen one.
    if (const QModelIndex line = m_list->indexAt(at); line.isValid()) {
      m_list->setCurrentIndex(line);
      lvUsersSelectItem(line);
    }
    // A chosen id of 0 means no row has been chosen since the last search, so no menu opens.
    if (m_openUserMenu && m_selectedResultId != 0)
      m_openUserMenu(m_selectedResultId, m_list->viewport()->mapToGlobal(at));
  });
}

int SearchDialog::Search(const QString& text) {
  if (m_text->text() != text) {
    // Blocks the box's signals while the caller's text is put in.
    const QSignalBlocker quiet(m_text);
    m_text->setText(text);
  }
  return showResults(text);
}

int SearchDialog::showResults(const QString& text) {
  // Stops the pause so a search already pending does not repeat this one.
  m_typingPause.stop();
  m_list->clearSelection();
  // The chosen id goes back to 0 along with the selection, so no stale user outlives the rows it
  // came from.
  m_selectedResultId = 0;
  m_model->showLines(m_session.staff().search(text), m_session.states());
  return m_model->rowCount();
}

void SearchDialog::searchAsTyped() {
  m_typingPause.stop();
  const QString text = m_text->text().trimmed();
  if (text.isEmpty()) return;  // as Find: blanks search for nothing
  showResults(text);
  // The first result becomes current, so Enter or the menu works without a click.
  if (m_model->rowCount() > 0) {
    m_list->setCurrentIndex(m_model->index(0, 0));
    lvUsersSelectItem(m_model->index(0, 0));
  }
}

void SearchDialog::FormShow() {
  m_list->setFocus();
  if (m_model->rowCount() == 0) return;
  const QModelIndex first = m_model->index(0, 0);
  m_list->scrollTo(first);
  m_list->setCurrentIndex(first);
  lvUsersSelectItem(first);
}

void SearchDialog::lvUsersSelectItem(const QModelIndex& line) {
  if (!line.isValid()) return;
  // The user id is read from the row whatever column was clicked.
  m_selectedResultId = line.data(BoardModel::UserIdRole).toInt();
}

void SearchDialog::lvUsersDblClick() {
  // Opens the status dialog in view mode, not edit mode, for the chosen user.
  m_status.prepare(m_selectedResultId, false);
  Modal::exec(m_status);
}

void SearchDialog::lvUsersKeyPress(int key) {
  // The key code 13 comes from eventFilter and stands for both Return and Enter.
  if (key == 13) lvUsersDblClick();
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Failures::guard(this, [this] { lvUsersKeyPress(13); });
      // The key press is consumed and goes no further.
      return true;
    }
  }
  return ModalDialog::eventFilter(watched, event);
}
