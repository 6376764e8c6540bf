#pragma once
// Catches what the program asks the desktop to open, for as long as it
// lives: addresses of the given schemes (and local files) are recorded here
// instead of reaching a browser or another program.

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace testing_support {

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(QStringList schemes = {"http", "https", "mailto", "file"});
    ~OpenedUrls() override;

    const std::vector<QUrl>& urls() const { return urls_; }

public slots:
    void Open(const QUrl& url);

private:
    QStringList schemes_;
    std::vector<QUrl> urls_;
};

} // namespace testing_support
