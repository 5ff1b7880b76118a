// The floor of the start-to-first-paint figure: the simplest Qt program with a main window of
// the same size and kind (menu bar, nine pages of tabs with a page of labels, a status bar of
// four panels), started by bench_station the same way as Zev_Velto; it saves its first paint
// as a picture at its first chance and ends, as the program does with ZEV_DEMO_SCREENSHOT.
// Usage: bench_paint_floor PICTURE
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(991, 720);
    for (const char* menu : {"Datei", "Sprache", "Hilfe"}) window.menuBar()->addMenu(menu);
    auto* pages = new QTabWidget(&window);
    for (int i = 0; i < 9; ++i) pages->addTab(new QWidget(pages), QString("Seite %1").arg(i));
    auto* grid = new QGridLayout(pages->widget(0));
    for (int i = 0; i < 40; ++i)
        grid->addWidget(new QLabel(QString("Wert %1").arg(i)), i % 10, i / 10);
    window.setCentralWidget(pages);
    for (int i = 0; i < 4; ++i) window.statusBar()->addWidget(new QLabel("warten ..."));
    window.show();
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(0, &app, [&] {
        window.grab().save(picture, "PNG");
        app.quit();
    });
    return app.exec();
}
