#pragma once
// The sprite sheets, models and layouts of the castle town that its loading
// scene reads ahead while it waits for the town's data (pictures decode on
// worker threads, models and layouts parse a few a frame), so that the frame
// that builds the town's main scene finds every picture decoded and every
// model and layout parsed in the caches. Models stay in the
// model cache as the build would leave them; layouts go to the layout
// reader's bounded cache of texts parsed lately.
// It holds the pictures and frames of what it read (so the loading scene's
// own trim of unused pictures keeps them decoded and their sheets read)
// until it goes with the loading scene, when the town holds what it shows.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Ref;
class Texture2D;
}

namespace CslTown {

class TownPreload {
public:
    TownPreload() = default;
    ~TownPreload();
    TownPreload(const TownPreload&) = delete;
    TownPreload& operator=(const TownPreload&) = delete;

    // The sheets every town shows: ground and sky, the houses, the workers,
    // the town's effects and badges, its widgets and number font, the
    // screens' models.
    static std::vector<std::string> commonSheets();
    // The sheets the current player's town adds: its buildings at their
    // levels (every lab and training ground), the signboard, the bar, and the
    // castle's skins (the equipped ones, else its levels').
    static std::vector<std::string> playerSheets();

    // The composition files of the town's own models: the field's workers
    // and signs, its buildings' effects, the HUD's.
    static std::vector<std::string> townModels();
    // The layouts of the town's HUD and its gauges.
    static std::vector<std::string> townLayouts();

    // Queue what was not queued before.
    void add(const std::vector<std::string>& sheets);
    // The decorated texts of the town that take longest to draw (the sign's
    // invitation, the assisting friends' names, the bar's badge titles, the
    // titles of the guard's and the boosts' bars), once the town's data is in:
    // drawn ahead, the build copies their pictures. One a step.
    void addLabels();
    void addModels(const std::vector<std::string>& files);
    void addLayouts(const std::vector<std::string>& files);
    // Starts at most `sheetsToStart` queued sheets (each is read now, its
    // picture decodes on a worker thread), adds the sheets whose pictures are
    // decoded, and parses at most `filesToParse` models and layouts; true once
    // nothing is left. Counted in files rather than time, so it ends in the
    // same frame on any machine.
    bool step(std::size_t filesToParse, std::size_t sheetsToStart = SIZE_MAX);
    bool done() const {
        return nextSheet_ >= sheets_.size() && decoding_.empty() && nextParsed_ >= parsed_.size() &&
               nextLabel_ >= labels_.size();
    }
    std::size_t queuedCount() const { return sheets_.size() + parsed_.size() + labels_.size(); }

private:
    enum class Kind { Sheet, Model, Layout, SignLabel, NameLabel, BadgeLabel, GaugeTitle, GaugeFinishTitle };
    struct Item {
        Kind kind;
        std::string name;
    };
    void queue(Kind kind, const std::vector<std::string>& names);
    void parse(const Item& item);
    // True once the sheet is added (or has failed).
    bool readSheet(const std::string& name);

    std::vector<Item> sheets_;
    // Sheets started whose pictures are still being decoded.
    std::vector<std::string> decoding_;
    std::vector<Item> parsed_;
    std::set<std::string> queued_;
    std::size_t nextSheet_ = 0;
    std::size_t nextParsed_ = 0;
    std::vector<Item> labels_;
    std::size_t nextLabel_ = 0;
    void hold(engine::Ref* object);

    std::unordered_set<engine::Ref*> held_;
};

}  // namespace CslTown
