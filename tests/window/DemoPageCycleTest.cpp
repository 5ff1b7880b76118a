// The page cycle of long unattended runs: every visible page in turn, the inner pages of a page
// that holds tabs of its own one after the other, hidden pages left out, round and round.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "DialogTestSupport.h"
#include "main/window/DemoPageCycle.h"
#include "support/EventWait.h"

TEST(DemoPageCycle, VisitsEveryVisiblePageAndInnerPageInTurn) {
    DialogFolder folder;  // the application
    QWidget owner;
    auto* tabs = new QTabWidget(&owner);
    for (int i = 0; i < 4; ++i) tabs->addTab(new QWidget, QString("page %1").arg(i));
    auto* inner = new QTabWidget(tabs->widget(1));
    (new QVBoxLayout(tabs->widget(1)))->addWidget(inner);
    for (int k = 0; k < 3; ++k) inner->addTab(new QWidget, QString("inner %1").arg(k));
    inner->setTabVisible(1, false);
    tabs->setTabVisible(2, false);

    std::vector<std::pair<int, int>> seen;
    const auto note = [&] {
        const std::pair<int, int> now{tabs->currentIndex(),
                                      tabs->currentIndex() == 1 ? inner->currentIndex() : -1};
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, &owner, note);
    QObject::connect(inner, &QTabWidget::currentChanged, &owner, note);
    CycleDemoPages(&owner, tabs, 0.01);
    ASSERT_TRUE(RunEventsUntil([&] { return seen.size() >= 6; }));
    // The cycle goes on while the events are served: the first six turns are the ones looked at.
    seen.resize(6);
    const std::vector<std::pair<int, int>> expected = {{1, 0},  {1, 2}, {3, -1},
                                                       {0, -1}, {1, 0}, {1, 2}};
    EXPECT_EQ(seen, expected);
}
