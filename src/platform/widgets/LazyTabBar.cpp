/*
 * Edits only mark the layout dirty and post one LayoutRequest. Layout() then rebuilds on demand,
 * from paint, a hit test or tabRect, and only when dirty. Widths come from the style and are
 * cached per tab. Layout picks first_, whether the tabs overflow, and the rectangles in view. The
 * LayoutRequest handler then shows and enables the scroll buttons. Clicks and arrow keys only emit
 * tabBarClicked; the owner sets the current index.
 */
#include "platform/widgets/LazyTabBar.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/widgets/LazyTabBarAccessible.h"
#include "platform/widgets/LiteralCaption.h"

LazyTabBar::LazyTabBar(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initialiser once per process, so the first bar constructed
    // installs the accessibility factory for every bar.
    static const bool readable = [] {
        QAccessible::installFactory(&LazyTabBarAccessible::Factory);
        return true;
    }();
    Q_UNUSED(readable)
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The buttons stay hidden until a layout finds overflow. Auto-repeat scrolls one tab per
    // repeat while a button is held. NoFocus leaves the keyboard focus on the bar.
    auto makeButton = [this](Qt::ArrowType arrow, const char* name, const QString& caption,
                             int step) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(caption);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, step] { Scroll(step); });
        return button;
    };
    leftButton_ = makeButton(Qt::LeftArrow, "ScrollLeftButton", tr("Scroll Left"), -1);
    rightButton_ = makeButton(Qt::RightArrow, "ScrollRightButton", tr("Scroll Right"), 1);
}

int LazyTabBar::addTab(const QString& text) {
    // A width of -1 means not measured yet. The first tab added becomes current; later adds leave
    // current_ as it is.
    tabs_.push_back({text, QColor(), -1});
    if (current_ < 0) current_ = 0;
    Changed();
    return count() - 1;
}

void LazyTabBar::removeTab(int index) {
    if (!ValidIndex(index)) return;
    tabs_.erase(tabs_.begin() + index);
    // As a tab bar does: the tab right of a removed current one becomes current.
    if (index < current_ || current_ >= count()) --current_;
    // Keeps the same tab leftmost in view.
    if (index < first_) --first_;
    Changed();
}

// A negative index clamps to 0 and empties the bar. Here first_ is not adjusted; the next Layout
// clamps it.
void LazyTabBar::removeTabsFrom(int index) {
    index = std::max(0, index);
    if (index >= count()) return;
    tabs_.erase(tabs_.begin() + index, tabs_.end());
    // With 5 tabs and current_ at 4, removing from 2 leaves current_ at 1. Emptying the bar gives
    // min(current_, -1), that is -1.
    current_ = std::min(current_, count() - 1);
    Changed();
}

QString LazyTabBar::tabText(int index) const {
    return ValidIndex(index) ? tabs_[size_t(index)].text : QString();
}

void LazyTabBar::setTabText(int index, const QString& text) {
    if (!ValidIndex(index)) return;
    tabs_[size_t(index)].text = text;
    // A new caption may have a new width, so the cached one is dropped.
    tabs_[size_t(index)].width = -1;
    Changed();
}

void LazyTabBar::setTabTextColor(int index, const QColor& color) {
    if (!ValidIndex(index)) return;
    tabs_[size_t(index)].color = color;
    // A colour leaves every width as it was, so a repaint is enough and nothing is laid out again.
    update();
}

void LazyTabBar::setCurrentIndex(int index) {
    if (!ValidIndex(index)) return;
    current_ = index;
    // The next Layout scrolls the new current tab into view.
    revealCurrent_ = true;
    Changed();
}

QRect LazyTabBar::tabRect(int index) const {
    Layout();
    const int at = index - first_;
    return at >= 0 && at < int(inView_.size()) ? inView_[size_t(at)] : QRect();
}

int LazyTabBar::tabAt(const QPoint& position) const {
    Layout();
    // A tab's rectangle may reach under the scroll buttons. Points from area_ rightwards hit no
    // tab, so a click there belongs to the buttons.
    if (position.x() >= area_) return -1;
    for (size_t at = 0; at < inView_.size(); ++at) {
        if (inView_[at].contains(position)) return first_ + int(at);
    }
    return -1;
}

void LazyTabBar::setTabMinimumHeight(int pixels) {
    minimumHeight_ = std::max(0, pixels);
    ForgetWidths();
    updateGeometry();
}

QSize LazyTabBar::sizeHint() const {
    // Room for the first tab and the scroll buttons: the bar shows as many tabs as it is given.
    const int first = count() > 0 ? TabWidth(0) : 0;
    // The bar can shrink to one tab plus two scroll buttons; the rest scroll.
    return {first + 2 * style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this),
            TabHeight()};
}

QSize LazyTabBar::minimumSizeHint() const { return sizeHint(); }

bool LazyTabBar::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // Cleared first, so changes made from now on post a new request.
        layoutPosted_ = false;
        Layout();
        leftButton_->setVisible(overflow_);
        rightButton_->setVisible(overflow_);
        if (overflow_) {
            leftButton_->setGeometry(ScrollButtonRect(true));
            rightButton_->setGeometry(ScrollButtonRect(false));
            // Left is enabled only with tabs hidden on the left. Right is enabled only while tabs
            // lie past the right edge of the room.
            leftButton_->setEnabled(first_ > 0);
            rightButton_->setEnabled(moreRight_);
        }
        return true;
    }
    return QWidget::event(event);
}

void LazyTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A font or style change can change every width and the shared height.
        ForgetWidths();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void LazyTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // After a resize the current tab is brought back into view.
    revealCurrent_ = true;
    Changed();
}

void LazyTabBar::InitTabOption(QStyleOptionTab& option, int index) const {
    option.initFrom(this);
    // The tab's own hover and focus are set only as decided below, so the widget's state does not
    // mark every tab.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.shape = QTabBar::RoundedNorth;
    option.row = 0;
    option.tabIndex = index;
    const Tab& tab = tabs_[size_t(index)];
    // Escaping the caption keeps "&" from becoming a mnemonic. TabWidth measures the same text
    // with TextShowMnemonic, so "&&" measures as one "&".
    option.text = LiteralCaption(tab.text);
    if (tab.color.isValid()) option.palette.setColor(foregroundRole(), tab.color);
    if (index == current_) {
        option.state |= QStyle::State_Selected;
        if (hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    if (isActiveWindow()) option.state |= QStyle::State_Active;
    const bool beginning = index == 0;
    const bool end = index == count() - 1;
    option.position = beginning && end ? QStyleOptionTab::OnlyOneTab
                      : beginning      ? QStyleOptionTab::Beginning
                      : end            ? QStyleOptionTab::End
                                       : QStyleOptionTab::Middle;
    // With current_ at 3, tab 4 gets PreviousIsSelected and tab 2 gets NextIsSelected, so the
    // style can draw their edges against the selected tab.
    option.selectedPosition = index > 0 && index - 1 == current_
                                  ? QStyleOptionTab::PreviousIsSelected
                              : index + 1 == current_ ? QStyleOptionTab::NextIsSelected
                                                      : QStyleOptionTab::NotAdjacent;
}

int LazyTabBar::TabWidth(int index) const {
    const Tab& tab = tabs_[size_t(index)];
    // The cached width is kept in a mutable field, so const callers such as Layout can fill the
    // cache.
    if (tab.width >= 0) return tab.width;
    // The measure a tab bar takes for a caption without icon or buttons.
    QStyleOptionTab option;
    InitTabOption(option, index);
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QSize contents(metrics.size(Qt::TextShowMnemonic, option.text).width() + hspace,
                         std::max(metrics.height() + vspace, minimumHeight_));
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
    tab.width = size.width();
    // All tabs share one height. It is taken from the first tab measured after ForgetWidths resets
    // it.
    if (height_ < 0) height_ = size.height();
    return tab.width;
}

int LazyTabBar::TabHeight() const {
    if (height_ >= 0) return height_;
    if (count() > 0) {
        // Measuring tab 0 sets height_ as a side effect.
        TabWidth(0);
        if (height_ >= 0) return height_;
    }
    // No tab yet: the height a tab of one line will have.
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize contents(0, std::max(fontMetrics().height() + vspace, minimumHeight_));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).height();
}

// Stops at the first tab that overflows, so it measures at most the tabs that fit plus one. With
// widths 50, 60, 70 and a width of 100, it returns false after two tabs.
bool LazyTabBar::RunFits(int first, int width) const {
    int x = 0;
    for (int index = first; index < count(); ++index) {
        x += TabWidth(index);
        if (x > width) return false;
    }
    return true;
}

QRect LazyTabBar::ScrollButtonRect(bool left) const {
    QStyleOption option;
    option.initFrom(this);
    option.rect = rect();
    QRect place = style()->subElementRect(
        left ? QStyle::SE_TabBarScrollLeftButton : QStyle::SE_TabBarScrollRightButton, &option,
        this);
    const int width = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, &option, this);
    if (place.isEmpty()) {
        // When the style gives no place, the buttons sit side by side at the right edge. With a
        // width of 200 and buttons 20 wide, the left one starts at x 160 and the right one at x
        // 180.
        place = QRect(rect().right() + 1 - (left ? 2 : 1) * width, 0, width, height());
    }
    if (left) place.setWidth(width);
    return place;
}

void LazyTabBar::Layout() const {
    if (!dirty_) return;
    dirty_ = false;
    inView_.clear();
    const int n = count();
    // Removals may have left first_ past the end.
    first_ = std::clamp(first_, 0, std::max(0, n - 1));
    // Overflow compares the whole run with the full width, before any room is taken by the
    // buttons.
    overflow_ = !RunFits(0, width());
    if (!overflow_) {
        first_ = 0;
        area_ = width();
    } else {
        area_ =
            std::max(0, std::min(ScrollButtonRect(true).left(), ScrollButtonRect(false).left()));
        // With no room, for example before the first resize, nothing is revealed, and
        // revealCurrent_ stays set for a later layout.
        if (revealCurrent_ && current_ >= 0 && area_ > 0) {
            if (current_ < first_) {
                first_ = current_;
            } else {
                // From the first tab in view to the current one, stopping once past the room.
                int x = 0;
                int index = first_;
                // Sums the widths from first_ through current_, and stops early once the sum is
                // past the room.
                for (; index <= current_ && x <= area_; ++index) x += TabWidth(index);
                if (x > area_) {
                    // The current tab ends at the right edge, with as many before it as fit.
                    int start = current_;
                    int run = TabWidth(current_);
                    while (start > 0 && run + TabWidth(start - 1) <= area_)
                        run += TabWidth(--start);
                    first_ = start;
                }
            }
        }
        // No room left empty at the right end while tabs are scrolled out on the left.
        if (first_ > 0 && RunFits(first_, area_)) {
            int run = 0;
            for (int index = first_; index < n; ++index) run += TabWidth(index);
            while (first_ > 0 && run + TabWidth(first_ - 1) <= area_) run += TabWidth(--first_);
        }
    }
    // Kept while there is no room, so the reveal happens once the bar has a width.
    if (area_ > 0) revealCurrent_ = false;
    const int height = TabHeight();
    int x = 0;
    // Rectangles are made until one reaches the room's end, so the last one may be cut off. The
    // max with 1 still gives a zero-room bar one rectangle.
    for (int index = first_; index < n && x < std::max(area_, 1); ++index) {
        const int w = TabWidth(index);
        inView_.emplace_back(x, 0, w, height);
        x += w;
    }
    // More lies to the right when the last rectangle passes the room or tabs follow those in view.
    moreRight_ = overflow_ && (x > area_ || first_ + int(inView_.size()) < n);
}

void LazyTabBar::Changed() {
    dirty_ = true;
    update();
    // Any number of changes before the request is handled share one layout; update() also merges
    // repaints.
    if (!layoutPosted_) {
        layoutPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void LazyTabBar::ForgetWidths() {
    for (Tab& tab : tabs_) tab.width = -1;
    height_ = -1;
    Changed();
}

void LazyTabBar::Scroll(int tabs) {
    Layout();
    // One tab per call, and nothing at either end. The current tab may scroll out of view, since
    // revealCurrent_ is not set.
    if (tabs < 0 && first_ > 0) {
        --first_;
    } else if (tabs > 0 && moreRight_) {
        ++first_;
    } else {
        return;
    }
    Changed();
}

void LazyTabBar::paintEvent(QPaintEvent*) {
    Layout();
    QStylePainter painter(this);
    // Keeps tab drawing out from under the scroll buttons.
    painter.setClipRect(QRect(0, 0, area_, height()));
    int cut = -1;
    QStyleOptionTab cutOption;
    auto draw = [&](int at) {
        const int index = first_ + at;
        QStyleOptionTab option;
        InitTabOption(option, index);
        option.rect = inView_[size_t(at)];
        // A tab that reaches the end of the room is cut off. It is kept for the tear indicator
        // drawn after all tabs.
        if (option.rect.right() >= area_) {
            cut = index;
            cutOption = option;
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    // The current tab last, over its neighbours' edges.
    int selected = -1;
    for (int at = 0; at < int(inView_.size()); ++at) {
        if (first_ + at == current_) {
            selected = at;
        } else {
            draw(at);
        }
    }
    if (selected >= 0) draw(selected);
    if (cut >= 0 && overflow_) {
        // The indicator is placed by the style within the tabs' room, from the cut tab's option.
        cutOption.rect = QRect(0, 0, area_, height());
        cutOption.rect =
            style()->subElementRect(QStyle::SE_TabBarTearIndicatorRight, &cutOption, this);
        painter.drawPrimitive(QStyle::PE_IndicatorTabTearRight, cutOption);
    }
}

void LazyTabBar::mousePressEvent(QMouseEvent* event) {
    // Emits for any button, with -1 beside the tabs. A button other than the left one is ignored,
    // so the event also goes on to the parent.
    emit tabBarClicked(tabAt(event->position().toPoint()));
    if (event->button() != Qt::LeftButton) event->ignore();
}

void LazyTabBar::wheelEvent(QWheelEvent* event) {
    Layout();
    const QPoint delta = event->angleDelta();
    // One wheel notch is 120 in angleDelta, and the larger axis wins. A delta of 240 upward gives
    // 2 steps, which is two scrolls to the left. Deltas under 120, as from touchpads, give 0.
    const int steps = (std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x()) / 120;
    // With nothing to scroll, the default handler runs, and it passes the event on.
    if (!overflow_ || steps == 0) return QWidget::wheelEvent(event);
    // Away from the user (up) shows the tabs on the left.
    for (int i = 0; i < std::abs(steps); ++i) Scroll(steps > 0 ? -1 : 1);
    event->accept();
}

void LazyTabBar::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || event->modifiers() != Qt::NoModifier) return QWidget::keyPressEvent(event);
    // current_ does not change here; the owner answers the signal. At either end, or on an empty
    // bar, next is out of range and nothing is emitted.
    const int next = current_ + step;
    if (ValidIndex(next)) emit tabBarClicked(next);
}
