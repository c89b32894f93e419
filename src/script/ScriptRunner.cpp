#include "script/ScriptModel.h"
