#include "ride/SessionModule.h"

void RegisterSessionComponents() {}
