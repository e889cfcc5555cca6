// The stb implementations the engine uses, compiled once for the browser
// build (the desktop links Debian's libstb, which carries them).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
