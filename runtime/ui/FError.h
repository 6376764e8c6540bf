#pragma once
// The runtime library's error dialog: where the end user of a client decides
// what happens after an error. One per handler, hidden between uses.

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"
#include "runtime/ui/FAbout.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vb {
class Timer;
}

namespace corvane {

class ErrorDialogOwner;

class FError : public forms::Form {
    Q_OBJECT
public:
    // `version`: the library build's, for its About box.
    FError(ErrorDialogOwner* owner, VersionData version);
    ~FError() override;

    ErrorDialogOwner* oErrorHandler;

    // Returns 2 (cancel), 3 (end the application) or 4 (retry) through
    // onReturnValue and, from the dialog only, the trimmed remarks.
    void Display(const vb::String& isComponentName, const vb::String& isErrorText,
                 const vb::String& isErrorSuggestion, const vb::String& isErrorNotes,
                 bool ibAllowRetry, bool ibAllowCancel, std::int16_t& onReturnValue,
                 vb::String& osUserRemarks, bool bUseMessageBox);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Entry {
        vb::String caption;
        vb::String toolTip;
        QPushButton* button;
    };

    void BuildControls();
    int ErrorBoxHeight(int width, int limit) const;
    std::int16_t ShowDialog(const vb::String& component, const vb::String& text,
                            const vb::String& suggestion, const vb::String& notes, bool allowRetry,
                            bool allowCancel, vb::String& remarks);
    std::int16_t ShowMessageBox(const vb::String& component, const vb::String& text,
                                const vb::String& suggestion, const vb::String& notes,
                                bool allowRetry, bool allowCancel);
    int ArrangeButtons(const std::vector<Entry>& entries);
    void SetRetryTimer(bool enable);
    void Tick();
    void Choose(std::int16_t result);
    void CustomClicked(int index);
    void AboutClicked();

    VersionData version_;
    std::int16_t dialogResult_ = 0;
    std::int16_t countdown_ = 0;
    bool settingRemarks_ = false;
    bool placed_ = false; // centred on first show, then kept where the user left it
    std::unique_ptr<vb::Timer> tmrTimer_;

    QLabel* image1_;
    QLabel* lblCaption_;
    QPushButton* cmdAbout_;
    std::array<QGroupBox*, 4> fraFrame_;
    QPlainTextEdit* txtError_;
    QPlainTextEdit* txtRemarks_;
    std::array<QPushButton*, 4> cmdCustom_; // 1..3 used
    std::array<QPushButton*, 4> cmdButton_;
};

} // namespace corvane
