#include "platform/forms/ShellExecute.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/Strings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace forms {
namespace {

// "https://x", "mailto:y": a scheme of at least two characters (a single
// letter would be a drive on the platform this stands in for).
bool HasScheme(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

} // namespace

std::int32_t ShellExecute(QWidget*, const vb::String& verb, const vb::String& file,
                          const vb::String& parameters, const vb::String& directory, std::int32_t) {
    if (!verb.empty() && !vb::EqualsNoCase(verb, "open")) return SE_ERR_NOASSOC;
    if (!parameters.empty() || !directory.empty()) return SE_ERR_NOASSOC;
    const QString text = vb::ToQString(file);
    QUrl url;
    if (HasScheme(text)) {
        url = QUrl(text, QUrl::TolerantMode);
        if (!url.isValid()) return SE_ERR_FNF;
    } else {
        const QString path = QString::fromStdString(vb::ToNativePath(file));
        if (path.isEmpty() || !QFileInfo::exists(path)) return SE_ERR_FNF;
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? kShellExecuteDone : SE_ERR_NOASSOC;
}

} // namespace forms
