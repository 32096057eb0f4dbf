/*
 * Gives the root class's virtual destructor its single out-of-line definition.
 */
#include "platform/framework/c_object.h"

CObject::~CObject() = default;
