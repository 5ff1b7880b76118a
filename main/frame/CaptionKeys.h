#pragma once
// The caption keys of the main window: the text read for a key becomes the caption of its
// target control (menu item, action, label, group box, tab page, series title).
#include <string>
#include <vector>

struct TCaptionKey {
    std::string key;
    std::string target;
};

const std::vector<TCaptionKey>& MainCaptionKeys();
