#pragma once
// The battle field picture: two JSON files (left and right half) of entries
// that become parallax planes of tiles, scattered sprites, a sky gradient, a
// moon, a sun, aurorae and colour filters. A Plane is one parallax layer; the
// records here are what the layer is created from, one entry of a file, and
// the light spots a plane collects for the darkness filter.
//
// Picture units: x = 0 between the two halves, the left file laid out on the
// negative side. In low definition textures are half size, so sprite scales
// are doubled.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine

namespace BattleFieldLayerComponent {

class CreateBattleFieldInfo {
public:
    virtual ~CreateBattleFieldInfo() = default;

    std::string leftFile;
    std::string rightFile;
    float fieldWidthLeft = 0.f;
    float fieldWidthRight = 0.f;
    // Kept for callers; nothing reads it.
    float extraWidth = 0.f;

    // 0 for a side without a file.
    float getFieldWidthLeft() const { return leftFile.empty() ? 0.f : fieldWidthLeft; }
    float getFieldWidthRight() const { return rightFile.empty() ? 0.f : fieldWidthRight; }
    void dmyInit(const char* left, float widthLeft, const char* right, float widthRight, float extra);
    void dmyInit(const char* left, float widthLeft, float extra);
};

// One entry of "planeArray".
class CreatePlaneInfo {
public:
    enum LocType {
        kFloor = 1,
        kWall = 2,
        kObjects = 3,
        kLayerColor = 4,
        kSkyPolygon = 6,
        kMoon = 7,
        kZeusFilter = 8,
        kObjects2 = 9,
        kCastleRGBA = 10,
        kOneSideWall = 11,
        kOneObject = 12,
        kSun = 13,
        kOneObject2 = 14,
        kOneObject2R = 15,
        kAuroraL = 16,
        kAuroraR = 17,
        kObjects3 = 18,
        kStadiumWall = 19,
    };

    virtual ~CreatePlaneInfo() = default;

    int locType = 0;
    int locTyprParam = 0;
    int zOrder = 0;
    float widthRatio = 1.f;
    float posY = 0.f;
    std::string filePlist;
    std::string fileTex;
    // "atlasBase", or "atlasTop" when both are given.
    std::string atlasBase;
    std::string atlasBack;
    std::string atlasBtm;
    std::vector<std::string> atlasLoop;
    float objScaleMin = 1.f;
    float objScaleMax = 1.f;
    float addPosMinX = 0.f;
    float addPosMaxX = 0.f;
    float locPosMinY = 0.f;
    float locPosMaxY = 0.f;
    float anchorPointX = 0.5f;
    float anchorPointY = 0.5f;
    int setLocZOrder = 0;
    int moveType = 0;
    int planeTag = 0;
    engine::Color4B backColorTop{255, 255, 255, 255};
    engine::Color4B backColorBtm{255, 255, 255, 255};

    void clear();
    // False for a kind of 0 or less (the entry is rejected).
    bool initByJson(const Json::Value& value);

    bool isFloor() const { return locType == kFloor; }
    bool isPlane() const { return locType == kWall; }
    bool isObjects() const { return locType == kObjects; }
    bool isLayerColor() const { return locType == kLayerColor; }
    bool isSkyPolygon() const { return locType == kSkyPolygon; }
    bool isMoon() const { return locType == kMoon; }
    bool isZeusFilter() const { return locType == kZeusFilter; }
    bool isObjects2() const { return locType == kObjects2; }
    bool isCastleRGBA() const { return locType == kCastleRGBA; }
    bool isOneSideWall() const { return locType == kOneSideWall; }
    bool isOneObject() const { return locType == kOneObject; }
    bool isSun() const { return locType == kSun; }
    bool isOneObject2() const { return locType == kOneObject2; }
    bool isOneObject2R() const { return locType == kOneObject2R; }
    bool isAuroraL() const { return locType == kAuroraL; }
    bool isAuroraR() const { return locType == kAuroraR; }
    bool isObjects3() const { return locType == kObjects3; }
    bool isStadiumWall() const { return locType == kStadiumWall; }

    // Kinds described once, in the right file.
    static bool IsRightFileOnly(int kind);
    // Kinds whose entries all go to one plane.
    static bool IsSharedPlane(int kind);
    // Kinds that make a plane of their own.
    static bool IsPlaneKind(int kind);
};

struct OnAnmNodeParam {
    std::string model;
    std::string anms;
    engine::Point offset;
    // Set by the first tile that found the model unknown: the file's later tiles try no more.
    bool modelUnknown = false;
};

struct DarknessSpotParam {
    engine::Point offset;
    engine::Point size;
    int type = 0;
};

struct ConstSpotInfoData {
    engine::AffineTransform transform;
    const std::vector<DarknessSpotParam>* spots = nullptr;
};

class Plane {
public:
    static constexpr int kMaxTiles = 1000;
    static constexpr int kMaxScatter = 300;
    static constexpr int kMoonSegments = 48;
    static constexpr float kMoonScale = 120.f;
    static constexpr float kMoonDriftSeconds = 210.f;
    static constexpr float kMoveTypeShift = 5.f;

    Plane() = default;
    virtual ~Plane();
    Plane(const Plane&) = delete;
    Plane& operator=(const Plane&) = delete;

    int locType = 0;
    float widthRatio = 1.f;
    float offsetX = 0.f;
    // Retained while the plane lives.
    engine::Node* node = nullptr;
    engine::Rect rect;
    std::vector<DarknessSpotParam> localSpots;

    void setScrollPos(const engine::Point& p);
    void setScale(float s);

    bool addPlaneObject(const CreatePlaneInfo& info, float x, const engine::Rect& bounds);

    bool addFloor(const CreatePlaneInfo& info, float x);
    bool addWall(const CreatePlaneInfo& info, float x);
    bool addObjects(const CreatePlaneInfo& info, float x);
    bool addObjects2(const CreatePlaneInfo& info, float x);
    bool addObjects3(const CreatePlaneInfo& info, float x);
    bool addOneSideWall(const CreatePlaneInfo& info, float x);
    bool addStadiumWall(const CreatePlaneInfo& info, float x);
    bool addOneObject(const CreatePlaneInfo& info);
    bool addSun(const CreatePlaneInfo& info);
    bool addOneObject2(const CreatePlaneInfo& info, bool mirrored);
    bool addOneObject2(const CreatePlaneInfo& info, float x, float y, bool mirrored);
    bool addAurora(const CreatePlaneInfo& info);
    bool addSkyPolygon(const CreatePlaneInfo& info, const engine::Rect& bounds);
    bool addMoon(const CreatePlaneInfo& info, const engine::Rect& bounds);
    bool addZeusFilter(const CreatePlaneInfo& info, const engine::Rect& bounds);

    // Tile rows; false when a row stopped at an empty name or a missing frame.
    bool addAtlasTileBatch(engine::SpriteBatchNode* batch, const std::string& first,
                           const std::vector<std::string>& loop, float start, float end, float y, int firstMirror);
    bool addAtlasTileBatchWithAtlasBtm(engine::SpriteBatchNode* batch, const std::string& first,
                                       const std::vector<std::string>& loop, float start, float end, float y,
                                       int firstMirror, const std::string& last);
    bool addAtlasTileBatchOfOneSideWall(engine::SpriteBatchNode* batch, const std::vector<std::string>& loop,
                                        float start, float end, float y);
    bool addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                               const std::vector<std::string>& loop, float start, float end, float y, int firstMirror);
    bool addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                               const std::vector<std::string>& loop, float start, float end, float y, int firstMirror,
                               const std::string& last);
    bool addAtlasTileBatchMain(engine::SpriteBatchNode* batch, const std::string& first,
                               const std::vector<std::string>& loop, float start, float end, float y, int firstMirror,
                               const std::string& last, bool fixedMirror);
    bool addAtlasTileBatchMainForStadium(engine::SpriteBatchNode* batch, const std::string& first,
                                         const std::vector<std::string>& loop, float start, float end, float y,
                                         int firstMirror, const std::string& last, bool fixedMirror);

    void addOnAnmNode(const std::string& frameName, const engine::Point& position, float scaleX, float scaleY);
    void pushToDarknessLocalSpotParam(const std::string& frameName, const engine::Point& position, float scaleX,
                                      float scaleY);

    // The frame-name tables of the file being built.
    static void SetupOnAnmNodeData(const Json::Value& json);
    static void SetupDarknessSpotData(const Json::Value& json);
    static void ClearOnAnmNodeData();
    static void ClearDarknessSpotData();
    static const OnAnmNodeParam* GetOnAnmNodeParamWithAtlasName(const std::string& name);
    static const DarknessSpotParam* GetDarknessSpotDataWithAtlasName(const std::string& name);

private:
    bool tileRow(engine::SpriteBatchNode* batch, const std::string& first, const std::vector<std::string>& loop,
                 float start, float end, float y, int firstMirror, const std::string& last, bool fixedMirror,
                 bool stadium);
    // Registers the frame list and makes the entry's batch; null on failure.
    engine::SpriteBatchNode* makeBatch(const CreatePlaneInfo& info) const;
    void addBatch(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info);
    void scatter(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info, float start, float end, bool kind3,
                 bool halveFirst);
    // A scattered or single sprite; null when its frame is missing.
    engine::Node* placeSprite(engine::SpriteBatchNode* batch, const CreatePlaneInfo& info, const std::string& name,
                              const engine::Point& at, const engine::Point& anchor, float scaleX, float scaleY);

    static std::unique_ptr<std::map<std::string, OnAnmNodeParam>> sOnAnmNodeData;
    static std::unique_ptr<std::map<std::string, DarknessSpotParam>> sDarknessSpotData;
};

// Low definition doubles sprite scales; the graphics option thins decorations.
bool IsLowDefinition();
bool IsGraphicRenderReduced();

}  // namespace BattleFieldLayerComponent
