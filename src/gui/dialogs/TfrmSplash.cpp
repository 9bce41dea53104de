/*
 * Builds a frameless, always-on-top window by painting an SVG resource onto a 400×270 white pixmap
 * and laying small grey labels over its lower band. FormCreate then fixes the window to the
 * pixmap's size and centres it on the primary screen. ShowVersion fills the version and build
 * labels from the executable's file data, and SetUserCount fills the count and pumps the event
 * loop. ShowAbout reveals the OK button and runs the window modally, returning the result of that
 * run.
 */
#include "gui/dialogs/TfrmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "core/platform/AppPaths.h"
#include "core/platform/FileVersion.h"

TfrmSplash::TfrmSplash(QWidget* parent) : TModalForm(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
  setObjectName(QStringLiteral("frmSplash"));
  Image1 = new QLabel(this);
  QPixmap picture(400, 270);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QStringLiteral(":/splash.svg")).render(&p, QRectF(0, 0, 400, 270));
  }
  Image1->setPixmap(picture);
  Image1->setGeometry(0, 0, picture.width(), picture.height());
  Image1->setAlignment(Qt::AlignCenter);

  QFont small = font();
  small.setPixelSize(11);
  const QString grey = QStringLiteral("QLabel { color: grey; background: transparent; }");
  lbl1 = new QLabel(QStringLiteral("Version : "), this);
  lblVersion = new QLabel(this);
  lblBuild = new QLabel(this);
  lblUserCount = new QLabel(this);
  for (QLabel* l : {lbl1, lblVersion, lblBuild, lblUserCount}) {
    l->setFont(small);
    l->setStyleSheet(grey);
  }
  lbl1->setGeometry(16, 240, 60, 16);
  lblVersion->setGeometry(70, 240, 120, 16);
  lblBuild->setGeometry(200, 240, 60, 16);
  lblUserCount->setGeometry(270, 240, 60, 16);
  // These two are placed but stay hidden; ShowVersion and SetUserCount set their text without
  // showing them.
  lblBuild->hide();
  lblUserCount->hide();
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setGeometry(310, 230, 75, 26);
  btnOK->hide();
  // OK accepts the dialog, which ends the modal run that ShowAbout starts.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  FormCreate();
}

void TfrmSplash::FormCreate() {
  // Needs Image1 to hold its pixmap already, so it must run after the constructor's setup; the
  // window becomes exactly 400×270.
  setFixedSize(Image1->pixmap().size());
  // Shifts the window so that its own centre meets the screen's centre; with no primary screen the
  // position is left unchanged.
  if (const QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TfrmSplash::ShowVersion() {
  lblVersion->setText(GetFileVersionText(AppPaths::executablePath()));
  lblBuild->setText(QStringLiteral("bv") + GetFileBuildNumber(AppPaths::executablePath()));
}

void TfrmSplash::SetUserCount(int count) {
  lblUserCount->setText(QString::number(count));
  // During start-up this is where the freshly shown splash gets painted.
  QApplication::processEvents();
}

int TfrmSplash::ShowAbout() {
  btnOK->setVisible(true);
  return Modal::exec(*this);
}

// The About box has no close box: only OK ends it.
