#pragma once
// For long unattended runs: the visible page of a window changes every few seconds, so that
// every page is built, filled and painted again and again while the station road runs.
class QTabWidget;
class QObject;

// Every `seconds`, the next visible page of tabs becomes current; a page that holds tabs of its
// own shows each of its visible inner pages in turn before tabs moves on.
void CycleDemoPages(QObject* owner, QTabWidget* tabs, double seconds);
