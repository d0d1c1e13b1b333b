#pragma once

// The one door into the engine for every front end: the command line, the
// WebAssembly module and the desktop host include this and nothing else.
#include "vexmoor/app/byte_span.hpp"
#include "vexmoor/app/convert.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/app/language.hpp"
#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/make_image.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/package.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/app/results.hpp"
#include "vexmoor/app/source_facts.hpp"
#include "vexmoor/app/time_text.hpp"
