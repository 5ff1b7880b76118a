#pragma once
// Long paths shown in a fixed width: the root (drive or leading '/') and the file name stay,
// folders are replaced from the left by "..." until the text fits.
#include <functional>
#include <string>

// measure gives the width of a text in pixels. When even root + ".../" + file name does not
// fit, that shortest form is returned.
std::string ShortenPath(const std::string& path, int maxWidth,
                        const std::function<int(const std::string&)>& measure);
