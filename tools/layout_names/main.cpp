// wlqp-layout-names OUT.json: writes the panel classes' names tables as the manifest the baker checks every
// layout against.
#include <fstream>
#include <iostream>

#include "names_manifest.h"
#include "panel_tables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wlqp-layout-names OUT.json\n";
        return 2;
    }
    const auto tables = layout_names::panel_tables();
    if (const std::string fault = layout_names::first_fault(tables); !fault.empty()) {
        std::cerr << "wlqp-layout-names: " << fault << '\n';
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << layout_names::names_manifest(tables);
    if (!out.flush()) {
        std::cerr << "wlqp-layout-names: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
