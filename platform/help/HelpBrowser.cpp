#include "platform/help/HelpBrowser.h"

#include <QHelpEngineCore>

namespace help {

HelpBrowser::HelpBrowser(QHelpEngineCore* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    // Pages link only to each other; nothing leaves the help file.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QVariant HelpBrowser::loadResource(int /*type*/, const QUrl& name) {
    if (engine_ && name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
    return {};
}

} // namespace help
