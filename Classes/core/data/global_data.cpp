#include "core/data/global_data.h"

class_global_data g_the_global_data;
