/*
 * Registers this object's Open slot as the desktop's handler for each scheme, so opened addresses
 * are appended to urls_ instead.
 */
#include "support/OpenedUrls.h"

#include <QDesktopServices>

namespace testing_support {

OpenedUrls::OpenedUrls(QStringList schemes) : schemes_(std::move(schemes)) {
    for (const QString& scheme : schemes_)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

// Unregisters every scheme, so no handler is left naming this object.
OpenedUrls::~OpenedUrls() {
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedUrls::Open(const QUrl& url) {
    urls_.push_back(url);
}

} // namespace testing_support
