#pragma once
// The page pane of the help window: a text browser that reads the pages,
// style sheets and pictures of a help file from its help engine.

#include <QTextBrowser>

class QHelpEngineCore;

namespace help {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngineCore* engine, QWidget* parent);
    void SetEngine(QHelpEngineCore* engine) { engine_ = engine; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngineCore* engine_;
};

} // namespace help
