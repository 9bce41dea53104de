#include "core/platform/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Language::Language(const QLocale& locale) {
  // The catalogues are looked up by the locale's own list of languages, so "de_AT" finds
  // pellora_de; an English desktop finds none and reads the sources' texts.
  m_ownLoaded =
      m_own.load(locale, QStringLiteral("pellora"), QStringLiteral("_"), catalogueFolder());
  if (m_ownLoaded) QCoreApplication::installTranslator(&m_own);
  // Qt's own only beside ours, and in the language ours was found in: a language we do not
  // speak stays English throughout, and LANGUAGE=fr:de gives German buttons to German texts.
  if (m_ownLoaded)
    m_qtLoaded = m_qt.load(QLocale(m_own.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (m_qtLoaded) QCoreApplication::installTranslator(&m_qt);
}

Language::~Language() {
  if (m_qtLoaded) QCoreApplication::removeTranslator(&m_qt);
  if (m_ownLoaded) QCoreApplication::removeTranslator(&m_own);
}

QString Language::catalogueFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}
