#include "platform/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// One translator for the whole process, made when German is first asked for and kept to its
// end; installed while German is the language.
QTranslator* GermanToolkitTexts() {
    static QTranslator* translator = [] {
        auto* t = new QTranslator;
        if (!t->load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete t;
            return static_cast<QTranslator*>(nullptr);
        }
        return t;
    }();
    return translator;
}

bool installed = false;

}  // namespace

bool UseToolkitLanguage(bool german) {
    if (QCoreApplication::instance() == nullptr) return !german;
    if (!german) {
        if (installed) QCoreApplication::removeTranslator(GermanToolkitTexts());
        installed = false;
        return true;
    }
    QTranslator* translator = GermanToolkitTexts();
    if (translator == nullptr) return false;
    if (!installed) installed = QCoreApplication::installTranslator(translator);
    return installed;
}
