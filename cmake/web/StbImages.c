// The desktop build links Debian's libstb for stb_image and stb_image_write; the
// web build compiles them here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
