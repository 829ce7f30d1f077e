#pragma once
// Reads ".ExportJson" layout files (our JSON widget-tree format, described
// in docs/layout-files.md) into widget trees.
//
// A file that cannot be read, is not JSON, or breaks the structure (no
// "root" widget, a widget that is not an object, an unknown "type",
// "children" that is not a list, nesting deeper than kMaxDepth, more than
// kMaxWidgets widgets) gives null and one log line naming the file and the
// place. A property of the wrong type is logged and left at its default;
// a picture that does not load leaves the widget without it.

#include <string>

namespace Json {
class Value;
}

namespace engine {
namespace ui {

class Widget;

class LayoutReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxWidgets = 10000;
    // Property warnings logged per file at most.
    static constexpr int kMaxWarnings = 20;

    static LayoutReader* getInstance();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // Through FileUtils (search paths); pictures and sheets named in the
    // file are looked up next to it first. The root widget, autoreleased,
    // or null.
    Widget* widgetFromJsonFile(const std::string& fileName);
    // The same from text; `baseDir` is where relative picture names are
    // looked up first, `nameForLog` names the text in log lines.
    Widget* widgetFromJsonString(const std::string& text, const std::string& baseDir = std::string(),
                                 const std::string& nameForLog = "layout");

    // Reads and parses the file now, keeps it with the texts parsed lately and
    // loads its sprite sheets, so that building it soon after finds both
    // ready; no widget is made, nothing logged (the build does). False when it
    // is no layout of ours.
    bool readAhead(const std::string& fileName);

    // Why the last read failed ("" after a success).
    const std::string& getLastError() const { return lastError_; }
    // Property warnings of the last read.
    int getLastWarningCount() const { return warnings_; }

private:
    LayoutReader() = default;
    friend struct LayoutBuild;

    std::string lastError_;
    int warnings_ = 0;
};

}  // namespace ui
}  // namespace engine
