#pragma once
// File access for the game: resources are found through search paths, saved
// data lives in the writable folder. Usable without the director.
//
// Relative names given to the read side (fullPathForFilename, getFileData,
// isFileExist, getFileSize, listFilesRecursively, the zip readers) are looked
// up in the search paths; relative paths given to the write side (write*,
// createDirectory, remove*, renameFile) are taken inside the writable folder.
// Either way a relative name whose ".." components climb above its root is
// refused, so a name from outside cannot reach other files.
//
// The writable folder defaults to $XDG_DATA_HOME/vornhall/ (when that is an
// absolute path), else $HOME/.local/share/vornhall/, else
// <temp dir>/vornhall-<uid>/; the host normally sets it.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder that relative search paths are resolved against (stored
    // absolute, ending with "/"). Defaults to the working directory at start.
    void setDefaultResourceRootPath(const std::string& dir);
    const std::string& getDefaultResourceRootPath() const { return resourceRoot_; }

    // Searched in order; the resource root itself is always searched last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The effective list: absolute, each ending with "/", the root last.
    std::vector<std::string> getSearchPaths() const;

    // Absolute paths come back as given. Otherwise the path in the first search
    // path where the name exists (file or folder); "" when it is nowhere or
    // climbs out of the search root. Names found are remembered until the
    // search paths change or a file or folder is written, removed, renamed or
    // made through the engine or the game's file code (FileSetRevision.h).
    std::string fullPathForFilename(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // Ends with "/"; the folder is created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;
    // The writable folder an empty setWritablePath() chooses, from the
    // environment of the moment (see above); ends with "/".
    static std::string defaultWritablePath();

    // The whole file in a new[]'d buffer that the caller delete[]s; nullptr and
    // size 0 when it cannot be read. An empty file gives a non-null buffer of
    // size 0. `mode` is accepted for familiarity; files are always read as bytes.
    unsigned char* getFileData(const std::string& filename, const char* mode, unsigned long* size) const;
    // The same without manual memory handling; nullopt when it cannot be read.
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;
    // "" when missing (indistinguishable from an empty file; use getDataFromFile to tell).
    std::string getStringFromFile(const std::string& filename) const;

    // Files downloaded by the application that override packaged files of the
    // same name: a new[]'d buffer (size stored) or null. Whole-file reads of
    // a relative name, sprite sheets and textures ask it first, with the name
    // as given; absolute paths never reach it. Null removes it.
    using AssetProvider = unsigned char* (*)(const char* name, unsigned long* size);
    void setAssetProvider(AssetProvider provider) { assetProvider_ = provider; }
    AssetProvider getAssetProvider() const { return assetProvider_; }
    // The provider's bytes for a relative name; nullopt when it has none.
    std::optional<std::vector<unsigned char>> getProvidedData(const std::string& filename) const;

    // Atomic (temporary file, sync, rename): the target keeps its old content on
    // failure. The folder must exist. False on failure (logged).
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool writeDataToFile(const void* data, std::size_t size, const std::string& path) const;

    // Creates missing parents too; true when the folder exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Removes the folder with everything in it.
    bool removeDirectory(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    bool renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const;

    // Full paths of the regular files below `dir` (symbolic links to folders
    // are not followed), sorted byte-wise; empty when `dir` is not a folder.
    std::vector<std::string> listFilesRecursively(const std::string& dir) const;
    // Bytes, or -1 when it is not a readable file.
    long getFileSize(const std::string& path) const;

    // One entry of a zip archive in a new[]'d buffer (caller delete[]s);
    // nullptr and size 0 when the archive or entry is missing, damaged or the
    // password is missing or wrong. An empty password means none.
    unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& entryName,
                                      unsigned long* size) const;
    unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& entryName,
                                      unsigned long* size, const std::string& password) const;

private:
    FileUtils();
    enum class Kind { Any, File, Directory };
    std::string findInSearchPaths(const std::string& name, Kind kind) const;
    std::string resolveForReading(const std::string& path, Kind kind) const;
    std::string resolveForWriting(const std::string& path) const;

    // The effective list again from searchPaths_ and resourceRoot_.
    void updateSearchPaths();

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;  // as given
    // What getSearchPaths() gives, kept: every lookup walks it, and tidying
    // each folder again for each lookup took longer than the stat calls.
    std::vector<std::string> effectiveSearchPaths_;
    std::string writablePath_;
    AssetProvider assetProvider_ = nullptr;
    // Where fullPathForFilename found each name, while fileSetRevision() was
    // foundRevision_ and the search paths stayed; emptied when full.
    static constexpr std::size_t kFoundLimit = 2048;
    mutable std::unordered_map<std::string, std::string> found_;
    mutable uint64_t foundRevision_ = 0;
};

}  // namespace engine
