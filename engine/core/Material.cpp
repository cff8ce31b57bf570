/*
 * Loads textures and materials for the asset database. A texture load reads just the image's size;
 * its pixels are decoded later, either kept in the texture or handed out for an upload. A material
 * load parses JSON and reads each key with the scene's field codecs, which collect errors in a
 * context. A texture named by a material is loaded through the same database and so shares its
 * cache.
 */
#include "engine/core/Material.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace orv {

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error) {
    auto t = std::make_shared<Texture>();
    t->file = path;
    int channels = 0;
    // stbi_info reads the image header without decoding the pixels, so width and height are known
    // cheaply from here on.
    if (!stbi_info(path.string().c_str(), &t->width, &t->height, &channels)) {
        error = path.string() + ": not a readable image";
        return nullptr;
    }
    return t;
}

// The file's pixels, rows from the top, and its size; empty (and said in the log) when it cannot be read.
static std::vector<uint8_t> decode(const Texture& t, int& width, int& height) {
    int w, h, channels;
    // The last argument forces four channels, whatever the file has, so the buffer is always w * h
    // * 4 bytes; channels receives the file's own count.
    unsigned char* data = stbi_load(t.file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        log("texture ", t.name, ": cannot read ", t.file.string());
        return {};
    }
    std::vector<uint8_t> pixels(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    width = w;
    height = h;
    return pixels;
}

const std::vector<uint8_t>& Texture::pixels() {
    if (loaded_) return pixels_;
    // Set before decoding, so a file that cannot be read is tried and logged once here and then
    // stays empty.
    loaded_ = true;
    pixels_ = decode(*this, width, height);
    return pixels_;
}

std::vector<uint8_t> Texture::pixelsForUpload(bool rowsFromBottom) {
    // Kept pixels are copied, since the flip below works in place. Otherwise the decoded data goes
    // to the caller and loaded_ stays false.
    std::vector<uint8_t> out = loaded_ ? pixels_ : decode(*this, width, height);
    // After a failed read the buffer is empty while width and height may still hold the header's
    // size; flipping it would run out of bounds.
    if (!rowsFromBottom || out.size() != size_t(width) * height * 4) return out;
    const size_t row = size_t(width) * 4;
    // Swaps rows in pairs from the outside in: with height 5, rows 0 and 4, then 1 and 3, while
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(out.begin() + std::ptrdiff_t(size_t(y) * row), out.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                         out.begin() + std::ptrdiff_t(size_t(height - 1 - y) * row));
    return out;
}

namespace {
// Material files are read with the scene codecs, errors reported by file and line.
class MaterialContext : public LoadContext {
public:
    explicit MaterialContext(AssetDatabase& db) : db_(db) {}
    SceneObject* resolveObject(const Json&) override {
        error("a material cannot refer to scene objects");
        return nullptr;
    }
    AssetDatabase& assets() override { return db_; }
    bool templateExists(const std::string&) override { return false; }

private:
    AssetDatabase& db_;
};
}  // namespace

std::shared_ptr<Material> Material::loadFile(const std::filesystem::path& path, AssetDatabase& db, std::string& error) {
    Json j;
    if (!SceneLoader::parseFile(path, j, error)) return nullptr;
    auto m = std::make_shared<Material>();
    MaterialContext ctx(db);
    ctx.file = path.string();
    ctx.line = j.value("__line", 0);
    // Keys absent from the file leave the defaults of Material in place. The "__line" entries
    // carry a line number for error messages and are not material data.
    for (auto& [k, v] : j.items()) {
        if (k == "__line") continue;
        if (k == "shader") {
            FieldCodec<std::string>::read(m->shader, v, ctx);
            if (m->shader != "Unlit" && m->shader != "Standard" && m->shader != "Transparent")
                ctx.error("unknown shader '" + m->shader + "'");
        } else if (k == "color") FieldCodec<vec4>::read(m->color, v, ctx);
        else if (k == "mainTexture") FieldCodec<std::shared_ptr<Texture>>::read(m->mainTexture, v, ctx);
        else if (k == "textureOffset") FieldCodec<vec2>::read(m->textureOffset, v, ctx);
        else if (k == "textureScale") FieldCodec<vec2>::read(m->textureScale, v, ctx);
        else if (k == "floats" && v.is_object()) {
            for (auto& [fk, fv] : v.items())
                if (fk != "__line") FieldCodec<float>::read(m->floats[fk], fv, ctx);
        } else ctx.error("unknown key '" + k + "' in a material");
    }
    // All keys are read before this check, but only the first error is passed on, and a material
    // with any error is dropped whole.
    if (!ctx.errors.empty()) {
        error = ctx.errors.front();
        return nullptr;
    }
    return m;
}

}  // namespace orv
