#include "DemoPageCycle.h"

#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

void CycleDemoPages(QObject* owner, QTabWidget* tabs, double seconds) {
    if (tabs == nullptr || !(seconds > 0)) return;
    auto* timer = new QTimer(owner);
    timer->setInterval(static_cast<int>(seconds * 1000));
    auto step = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, owner, [tabs, step] {
        // The stops are worked out at every step: pages may be built, shown or hidden meanwhile.
        std::vector<std::pair<int, int>> stops;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            const auto* inner = tabs->widget(i)->findChild<QTabWidget*>();
            int innerStops = 0;
            for (int k = 0; inner != nullptr && k < inner->count(); ++k)
                if (inner->isTabVisible(k)) stops.emplace_back(i, k), ++innerStops;
            if (innerStops == 0) stops.emplace_back(i, -1);
        }
        if (stops.empty()) return;
        const auto [page, innerPage] = stops[(*step)++ % stops.size()];
        // The inner page first, so that the page shows it at once.
        if (innerPage >= 0) tabs->widget(page)->findChild<QTabWidget*>()->setCurrentIndex(innerPage);
        tabs->setCurrentIndex(page);
    });
    timer->start();
}
