#pragma once

#include <QString>
#include <functional>

class ModalDialog;
class QPrinter;
class QWidget;

// Every modal showing goes through here. Tests replace the event loop with a handler
// that fills in the window and presses its buttons; FormShow and FormClose still run.
namespace Modal {
int exec(ModalDialog& form);
using Handler = std::function<int(ModalDialog&)>;
void setHandler(Handler h);  // empty: the real event loop

// File dialogs of the program, replaceable the same way. An empty answer is a cancel.
QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix);
QString openFileName(QWidget* parent, const QString& filter, const QString& startIn = QString());
using FileHandler = std::function<QString(bool save, const QString& filter)>;
void setFileHandler(FileHandler h);

// The system's print dialog for `printer`; false when the person cancelled it. Tests answer
// it by setting up the printer (a PDF file, say) and answering true.
bool print(QWidget* parent, QPrinter& printer);
using PrintHandler = std::function<bool(QPrinter& printer)>;
void setPrintHandler(PrintHandler h);
}  // namespace Modal
