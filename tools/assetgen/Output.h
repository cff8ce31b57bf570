#pragma once
// Writes assets under one root (meshes/, textures/, sounds/) and keeps the
// manifest of everything written. Safe to call from several threads.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "Image.h"
#include "MeshBuilder.h"
#include "Synth.h"

namespace ag {

class Output {
public:
    explicit Output(std::filesystem::path root);

    void texture(const std::string& name, const Image& image);
    void mesh(const std::string& name, const Mesh& mesh);
    void sound(const std::string& name, const Sound& sound);
    // Deletes files left in the asset folders by earlier runs that this run did
    // not write (renamed or retired assets), so the folders match the manifest.
    void removeStale() const;
    // manifest.json: every file with its kind and vital figures, sorted by path.
    void writeManifest() const;
    size_t count() const;

private:
    void binaryMesh(const std::string& name, const std::string& objText);
    void record(const std::string& path, const std::string& json);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> entries_;
};

}  // namespace ag
