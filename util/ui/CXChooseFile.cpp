/*
 * Shows a file open or save dialog with Qt, taking its options from the object's members and
 * writing the user's choice back into them. Show builds the dialog and, on acceptance, hands the
 * chosen paths to ExtractFileNames, which checks them against BufferSize before setting FileName
 * or FileNames. FilterString turns the Filters items into the dialog's filter list, and
 * FilterNumber maps the filter chosen back to a FilterIndex counted from 1.
 */
#include "util/ui/CXChooseFile.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace {

const char* const msModule = "CXChooseFile";
constexpr int kInvalidArgument = 5;

// The dialog names the filter chosen without its patterns.
std::int32_t FilterNumber(const QStringList& filters, const QString& chosen) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // With details hidden, the dialog may report only the description: "Text" finds "Text
        // (*.txt)" as number 1, and no match gives 0.
        if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" (")))
            return static_cast<std::int32_t>(i) + 1;
    }
    return 0;
}

vb::String WithSlash(const QString& folder) {
    return vb::ToAnsi(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

bool CXChooseFile::Show(std::int32_t Dialog) {
    bool result = false;
    corvane::Procedure proc(msModule, "Show");
    proc.Run([&] {
        // A FileName longer than BufferSize raises before any dialog shows.
        if (static_cast<std::int64_t>(FileName.size()) > BufferSize) vb::Raise(kInvalidArgument);
        const bool save = Dialog != 0;
        QFileDialog dialog(hWnd, vb::ToQString(Title));
        dialog.setObjectName(QStringLiteral("CXChooseFile"));
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts any name; opening needs existing files, and several only with
        // MultiSelect.
        dialog.setFileMode(save          ? QFileDialog::AnyFile
                           : MultiSelect ? QFileDialog::ExistingFiles
                                         : QFileDialog::ExistingFile);
        const QStringList filters = FilterString();
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // FilterIndex counts from 1; a value out of range leaves the dialog's own choice.
            if (FilterIndex >= 1 && FilterIndex <= filters.size())
                dialog.selectNameFilter(filters[FilterIndex - 1]);
        }
        if (!Directory.empty()) dialog.setDirectory(vb::ToQString(Directory));
        if (!FileName.empty()) dialog.selectFile(vb::ToQString(FileName));

        QCheckBox* readOnly = nullptr;
        if (!HideReadOnly) {
            // Parented to the dialog, so it lives as long as the dialog does and can still be read
            // after exec.
            readOnly = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
            readOnly->setObjectName(QStringLiteral("chkReadOnly"));
            readOnly->setChecked(ReadOnly);
            if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
                grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
        }
        // A zero HelpContextID falls back to the owner window's context.
        help::SetHelpContextID(&dialog, HelpContextID ? HelpContextID : help::ContextFor(hWnd));
        help::EnableF1Help(&dialog);
        const forms::SystemDialogPointer pointer;
        forms::ComeUpOver(&dialog, hWnd);
        // A cancel leaves result false and every member untouched.
        if (dialog.exec() != QDialog::Accepted) return;

        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return;
        ExtractFileNames(chosen);
        // Directory comes from the first chosen file's folder and always ends in a slash.
        Directory = WithSlash(QFileInfo(chosen.first()).absolutePath());
        if (!filters.isEmpty()) FilterIndex = FilterNumber(filters, dialog.selectedNameFilter());
        if (readOnly) ReadOnly = readOnly->isChecked();
        result = true;
    });
    return result;
}

// The filter items as the dialog takes them: "description (patterns)".
QStringList CXChooseFile::FilterString() const {
    QStringList filters;
    corvane::Procedure proc(msModule, "FilterString");
    proc.Run([&] {
        // Every item ends in a separator; "|" and ":" separate a description
        // from its patterns.
        QString all;
        for (const vb::String& item : Filters)
            all += vb::ToQString(item) + QLatin1Char('|');
        all.replace(QLatin1Char(':'), QLatin1Char('|'));
        const QStringList parts = all.split(QLatin1Char('|'));
        // Filters {"Text|*.txt;*.log", "All:*.*"} join to Text|*.txt;*.log|All|*.*| and give Text
        // (*.txt *.log) and All (*.*). The empty part after the last | pairs with nothing. A colon
        // in a description splits it too.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            const QString patterns =
                parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
            // An item with no patterns is left out of the list.
            if (patterns.isEmpty()) continue;
            filters << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
    });
    return filters;
}

// One file: its full path. Several: their bare names. The names must fit
// the caller's buffer as the platform hands them over: the folder and each
// name followed by a zero, and one zero more.
void CXChooseFile::ExtractFileNames(const QStringList& chosen) {
    corvane::Procedure proc(msModule, "ExtractFileNames");
    proc.Run([&] {
        std::vector<vb::String> names;
        std::int64_t needed = 0;
        vb::String single;
        if (chosen.size() == 1) {
            single = vb::ToAnsi(chosen.first());
            needed = static_cast<std::int64_t>(single.size()) + 1;
        } else {
            needed = QFileInfo(chosen.first()).absolutePath().size() + 2;
            for (const QString& path : chosen) {
                names.push_back(vb::ToAnsi(QFileInfo(path).fileName()));
                needed += static_cast<std::int64_t>(names.back().size()) + 1;
            }
        }
        // Raising here leaves FileName and FileNames as they were.
        if (needed > BufferSize) forms::RaiseCommonDialogError(forms::FNERR_BUFFERTOOSMALL);
        // Only one of the two gets filled: a single choice empties FileNames, and several empty
        // FileName.
        FileName = single;
        FileNames = std::move(names);
    });
}
