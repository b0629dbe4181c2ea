// Feeds arbitrary bytes to the elements file reader, and checks that whatever it reads, the writer's
// file reads back to the same file: reading and writing again changes no byte.
#include "formats/elementsfile.h"
#include "platform/textlines.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    ElementsFileReadOptions options;
    options.layouts = &layouts;
    options.keepRawLines = true;
    options.settings.AddMinusOne = size > 0 && (data[0] & 1);

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FileResultOf<TerrainElementListClass> read = ParseElementsFile(bytes, DetermineLineEnd(bytes), options);
    if (!read.ok)
        return 0;

    const QByteArray written = ElementsFileContent(read.value, &bytes, &layouts);
    options.settings.AddMinusOne = false;
    const FileResultOf<TerrainElementListClass> again = ParseElementsFile(written, DetermineLineEnd(written), options);
    if (!again.ok || again.value.ListAllCount() != read.value.ListAllCount())
        std::abort();
    if (ElementsFileContent(again.value, &written, &layouts) != written)
        std::abort();
    return 0;
}
