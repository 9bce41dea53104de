#pragma once

#include <QLocale>
#include <QTranslator>

// The program's catalogue and Qt's own, for one language, installed for as long as this lives.
// English needs neither: it is the language of the sources.
class Language {
 public:
  // The desktop's language: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
  Language() : Language(QLocale::system()) {}
  explicit Language(const QLocale& locale);
  ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // A catalogue of ours was found for the language.
  bool translated() const { return m_ownLoaded; }
  // translations/ beside the executable, where the build and the package put the catalogues.
  static QString catalogueFolder();

 private:
  QTranslator m_own;
  QTranslator m_qt;
  bool m_ownLoaded = false;
  bool m_qtLoaded = false;
};
