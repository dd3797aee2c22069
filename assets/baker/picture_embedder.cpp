// Build tool: turns a drawn picture (PNG) into a JPEG and the JPEG into a C++ source that holds its bytes, so
// that the devserver carries its loading picture in itself.
//
//     wlqp-picture-embedder IN.png OUT.jpg OUT.cpp SYMBOL
//
// OUT.cpp defines `const unsigned char SYMBOL[]` and `const std::size_t SYMBOL_size` in namespace devserver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kJpegQuality = 88;

bool write_source(const std::string& jpeg_file, const std::string& source_file, const std::string& symbol) {
    std::ifstream in(jpeg_file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "wlqp-picture-embedder: %s is empty\n", jpeg_file.c_str());
        return false;
    }
    std::ofstream out(source_file, std::ios::binary | std::ios::trunc);
    out << "// Made by wlqp-picture-embedder from " << jpeg_file << "; remade by the build.\n"
        << "#include <cstddef>\n\nnamespace devserver {\n\n"
        << "extern const unsigned char " << symbol << "[];\n"
        << "extern const std::size_t " << symbol << "_size;\n\n"
        << "const unsigned char " << symbol << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 20 == 0 ? "\n    " : "") << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ",";
    }
    out << "\n};\nconst std::size_t " << symbol << "_size = sizeof " << symbol << ";\n\n}  // namespace devserver\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "wlqp-picture-embedder: cannot write %s\n", source_file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: wlqp-picture-embedder IN.png OUT.jpg OUT.cpp SYMBOL\n");
        return 2;
    }
    if ((IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) & (IMG_INIT_JPG | IMG_INIT_PNG)) != (IMG_INIT_JPG | IMG_INIT_PNG)) {
        std::fprintf(stderr, "wlqp-picture-embedder: %s\n", IMG_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (picture == nullptr) {
        std::fprintf(stderr, "wlqp-picture-embedder: %s: %s\n", argv[1], IMG_GetError());
        IMG_Quit();
        return 1;
    }
    const int saved = IMG_SaveJPG(picture, argv[2], kJpegQuality);
    SDL_FreeSurface(picture);
    IMG_Quit();
    if (saved != 0) {
        std::fprintf(stderr, "wlqp-picture-embedder: %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return write_source(argv[2], argv[3], argv[4]) ? 0 : 1;
}
