#include "editor/windoweditor_metacomments.h"

OpenMapMetaComments& OpenMapMetaComments::Instance()
{
    static OpenMapMetaComments comments;
    return comments;
}
