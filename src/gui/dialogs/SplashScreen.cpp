#include "gui/dialogs/SplashScreen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "core/platform/AppPaths.h"
#include "core/platform/FileVersion.h"
#include "gui/seams/Modal.h"

SplashScreen::SplashScreen(QWidget* parent)
    : ModalDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
  setObjectName(QStringLiteral("frmSplash"));
  m_picture = new QLabel(this);
  m_picture->setObjectName(QStringLiteral("imgPicture"));
  QPixmap picture(400, 270);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QStringLiteral(":/splash.svg")).render(&p, QRectF(0, 0, 400, 270));
    // The slogan is painted here, not in the picture, so that it speaks the reader's language.
    QFont slogan(QStringLiteral("sans-serif"));
    slogan.setPixelSize(14);
    p.setFont(slogan);
    p.setPen(QColor(0xcf, 0xe0, 0xf7));
    p.drawText(QRectF(30, 119, 360, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               //: The program's slogan on the splash and in the About box, on two lines.
               tr("Who is in, who is out,\nand when they are back."));
  }
  m_picture->setPixmap(picture);
  m_picture->setGeometry(0, 0, picture.width(), picture.height());
  m_picture->setAlignment(Qt::AlignCenter);

  QFont small = font();
  small.setPixelSize(11);
  const QString grey = QStringLiteral("QLabel { color: grey; background: transparent; }");
  auto* versionCaption = new QLabel(tr("Version : "), this);
  versionCaption->setObjectName(QStringLiteral("versionCaption"));
  m_version = new QLabel(this);
  m_version->setObjectName(QStringLiteral("lblVersion"));
  m_build = new QLabel(this);
  m_build->setObjectName(QStringLiteral("lblBuild"));
  m_userCount = new QLabel(this);
  m_userCount->setObjectName(QStringLiteral("lblUserCount"));
  for (QLabel* l : {versionCaption, m_version, m_build, m_userCount}) {
    l->setFont(small);
    l->setStyleSheet(grey);
  }
  versionCaption->setGeometry(16, 240, 60, 16);
  m_version->setGeometry(70, 240, 120, 16);
  m_build->setGeometry(200, 240, 60, 16);
  m_userCount->setGeometry(270, 240, 60, 16);
  m_build->hide();
  m_userCount->hide();
  m_database = new QLabel(this);
  m_database->setObjectName(QStringLiteral("lblDatabase"));
  m_database->setFont(small);
  m_database->setStyleSheet(grey);
  m_database->setGeometry(16, 222, 368, 16);
  m_database->hide();
  m_ok = new QPushButton(tr("&OK"), this);
  m_ok->setObjectName(QStringLiteral("btnOK"));
  m_ok->setGeometry(310, 230, 75, 26);
  m_ok->hide();
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(picture.size());
  if (const QScreen* s = QApplication::primaryScreen())
    move(s->geometry().center() - rect().center());
}

void SplashScreen::ShowVersion() {
  m_version->setText(GetFileVersionText(AppPaths::executablePath()));
  //: %1 is the build number ("bv": build version)
  m_build->setText(tr("bv%1").arg(GetFileBuildNumber(AppPaths::executablePath())));
}

void SplashScreen::SetUserCount(int count) {
  m_userCount->setText(QString::number(count));
  // During start-up this is where the freshly shown splash gets painted.
  QApplication::processEvents();
}

int SplashScreen::ShowAbout(const QString& database) {
  // A strip under the picture holds the database line and OK side by side, so neither
  // covers the other nor the picture.
  constexpr int kStrip = 40;
  const int below = m_picture->height();
  const int margin = 16;
  m_ok->setGeometry(m_picture->width() - margin - 75, below + (kStrip - 26) / 2, 75, 26);
  m_database->setGeometry(margin, below + (kStrip - 16) / 2, m_ok->x() - 2 * margin, 16);
  setFixedSize(m_picture->width(), below + kStrip);
  m_ok->setVisible(true);
  //: %1 is the database's file or server address
  const QString text = tr("This board shows %1.").arg(database);
  m_database->setText(
      m_database->fontMetrics().elidedText(text, Qt::ElideMiddle, m_database->width()));
  m_database->setToolTip(text);
  m_database->setVisible(!database.isEmpty());
  return Modal::exec(*this);
}
