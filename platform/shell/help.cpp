#include "platform/shell/help.h"

#include "platform/app/qtstring.h"
#include "platform/files/paths.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace platform::shell {
namespace {

constexpr QSize kHelpWindowSize(560, 480);
// A help window opened beside a window is made narrower to fit beside it, down to this.
constexpr int kNarrowestHelpWidth = 320;

// The page's own title, else its first heading, else the name of its file.
QString pageTitle(const QTextBrowser& page, const QUrl& source) {
    if (const QString title = page.documentTitle().simplified(); !title.isEmpty())
        return title;
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && !block.text().simplified().isEmpty())
            return block.text().simplified();
    return source.fileName();
}

// The help pages, read from their files; a page that cannot be read says so in its place.
class HelpPages : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || resource.isValid())
            return resource;
        return QString("<html><head><title>Help page missing</title></head><body>"
                       "<h1>Help page missing</h1><p>The help page %1 could not be read.</p>"
                       "</body></html>")
            .arg(name.toDisplayString(QUrl::PreferLocalFile).toHtmlEscaped());
    }
};

// The page shown, under a bar with Back and Forward through the pages shown before it in
// this window. The window takes the title of the page it shows.
class HelpWindow : public QWidget {
public:
    HelpWindow() {
        setObjectName("helpWindow");
        setAttribute(Qt::WA_DeleteOnClose);
        // The help belongs to the program: it keeps nothing running once the program's own
        // windows have closed, and goes with it.
        setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                         &closeHelpWindow);

        auto* bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        page_ = new HelpPages(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar);
        layout->addWidget(page_);

        QAction* back = navigation(bar, QStyle::SP_ArrowBack, "Back", QKeySequence::Back);
        // Backspace goes back too, as it does in a web browser (on some desktops it is one of
        // Back's own keys already).
        if (QList<QKeySequence> keys = back->shortcuts(); !keys.contains(Qt::Key_Backspace))
            back->setShortcuts(keys << Qt::Key_Backspace);
        QAction* forward =
            navigation(bar, QStyle::SP_ArrowForward, "Forward", QKeySequence::Forward);
        connect(back, &QAction::triggered, page_, &QTextBrowser::backward);
        connect(forward, &QAction::triggered, page_, &QTextBrowser::forward);
        connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
        // The browser tells the new source before it takes it as its own.
        connect(page_, &QTextBrowser::sourceChanged, this,
                [this](const QUrl& source) { setWindowTitle(pageTitle(*page_, source)); });
        page_->setFocus();
        resize(kHelpWindowSize);
    }

    QTextBrowser& page() { return *page_; }

private:
    QAction* navigation(QToolBar* bar, QStyle::StandardPixmap icon, const QString& text,
                        QKeySequence::StandardKey keys) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setShortcuts(keys);
        action->setToolTip(text + " (" + QKeySequence(keys).toString(QKeySequence::NativeText) +
                           ")");
        action->setEnabled(false);
        return action;
    }

    QTextBrowser* page_;
};

QPointer<HelpWindow> helpWindow;

// A page asked for while a modal box is open belongs to that box: the box blocks every other
// window, but not its own, and the window manager keeps it in front of the box. Otherwise the
// help stands on its own. The window system takes a new owner only as the window is shown.
void belongToTheModalBox(QWidget& help) {
    const QWidget* modal = QApplication::activeModalWidget();
    QWindow* owner = modal ? modal->windowHandle() : nullptr;
    help.winId();
    QWindow* window = help.windowHandle();
    if (window->transientParent() == owner)
        return;
    help.hide();
    window->setTransientParent(owner);
}

// A new help window stands beside the window that asked for it, at its top: on its right
// where the screen has room for the whole help, else on its left, else on the roomier side,
// narrowed to the room there down to a width that still reads well, and over part of the
// asking window, below its title bar, where even that does not fit. Window frames are taken to be
// as wide as the asking window's. Without an asking window the help stands in the middle of the
// screen.
void placeBesideTheAskingWindow(QWidget& help) {
    QWidget* asking = QApplication::activeModalWidget();
    if (!asking)
        asking = QApplication::activeWindow();
    if (asking == &help)
        asking = nullptr;
    const QScreen* screen = asking ? asking->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    if (!asking) {
        help.resize(help.size().boundedTo(room.size()));
        help.move(room.center() - QPoint(help.width() / 2, help.height() / 2));
        return;
    }
    const QRect by = asking->frameGeometry();
    const QSize frame = by.size() - asking->size();
    QSize size = (help.size() + frame).boundedTo(room.size());
    const int roomRight = room.right() - by.right();
    const int roomLeft = by.left() - room.left();
    const bool onTheRight =
        roomRight >= size.width() || (roomLeft < size.width() && roomRight >= roomLeft);
    const int beside = onTheRight ? roomRight : roomLeft;
    if (beside < size.width() && beside >= kNarrowestHelpWidth + frame.width())
        size.setWidth(beside);
    const int left = onTheRight ? by.right() + 1 : by.left() - size.width();
    // Over the asking window, the help leaves its title bar and the buttons there free.
    const int top = beside >= size.width() ? by.top() : asking->geometry().top();
    help.resize(size - frame);
    help.move(std::clamp(left, room.left(), room.right() + 1 - size.width()),
              std::clamp(top, room.top(), room.bottom() + 1 - size.height()));
}

} // namespace

void showHelpPage(const std::string& path) {
    if (!helpWindow) {
        helpWindow = new HelpWindow();
        placeBesideTheAskingWindow(*helpWindow);
    }
    belongToTheModalBox(*helpWindow);
    helpWindow->page().setSource(QUrl::fromLocalFile(toQString(files::resolvePath(path))));
    helpWindow->setWindowState(helpWindow->windowState() & ~Qt::WindowMinimized);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

std::string shownHelpPage() {
    return helpWindow ? fromQString(helpWindow->page().source().toLocalFile()) : std::string();
}

void closeHelpWindow() {
    if (helpWindow)
        delete helpWindow.data();
}

} // namespace platform::shell
