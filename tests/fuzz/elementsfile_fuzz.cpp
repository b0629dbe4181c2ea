// Feeds arbitrary bytes to the elements file reader, and checks that whatever it reads, the writer's
// file reads back to the same file: reading and writing again changes no byte. The two tables are kept from
// input to input: asking for their half megabyte afresh each time cost most of a run.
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

    static TerrainElementListClass read;
    static TerrainElementListClass again;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    read.Init();
    if (!ParseElementsFileInto(read, bytes, DetermineLineEnd(bytes), options).ok)
        return 0;

    const QByteArray written = ElementsFileContent(read, &bytes, &layouts);
    options.settings.AddMinusOne = false;
    again.Init();
    if (!ParseElementsFileInto(again, written, DetermineLineEnd(written), options).ok
        || again.ListAllCount() != read.ListAllCount())
        std::abort();
    if (ElementsFileContent(again, &written, &layouts) != written)
        std::abort();
    return 0;
}
