/* graphics_sdl.h - the graphics runtime as SDL sees it: the process-wide state, the engines drawing on an
   explicit renderer, and the cache of prepared text textures. For the runtime itself, its tests and benchmarks,
   and programs that reach SDL directly; the calls programs make are in graphics.h, included here.

   FIXED NAMES: compiled programs link to every variable and function here by exactly these unmangled names
   and types; renaming or removing one breaks every compiled program (xMix_FreeMusic included). */
#ifndef ARSCII_GRAPHICS_SDL_H
#define ARSCII_GRAPHICS_SDL_H

#include <SDL.h>
#include <SDL_mixer.h>

#include "arscii/graphics.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Graphics state: process-wide, all zero at start. */
extern SDL_Window *window;          /* the window; null before g_init and after g_quit */
extern SDL_Renderer *renderer;      /* its renderer; null before g_init and after g_quit */
extern SDL_Color m_backgroundColor; /* r, g, b, a used by g_clear */
extern SDL_Color m_currentColor;    /* r, g, b, a: the drawing colour */
extern uint8_t m_quit;              /* 1 once a quit event was seen; cleared only by g_init */
extern uint32_t frameTime;          /* SDL_GetTicks at the last frame boundary */
extern int32_t m_width, m_height;   /* requested size after g_init, renderer output size after g_inverseY */
extern uint8_t key[10];             /* 1 = held: up, down, left, right, Z, X, left Shift, space, Return, Escape */
extern uint8_t oldKey[10];          /* the previous key snapshot */

/* Ellipse engines on an explicit renderer: explicit colour, 16-bit device coordinates; each returns the OR of
   SDL's results, -1 for a negative radius. They leave the renderer in the blend mode and colour of the last
   thing they drew (g_filledEllipseRGBA, on the window's renderer, is in graphics.h). */
int g_pixelRGBA(SDL_Renderer *rend, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a); /* one point */
int g_pixelRGBAWeight(SDL_Renderer *rend, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                      uint32_t weight); /* one point, alpha scaled by weight / 256 */
int g_aaellipseRGBA(SDL_Renderer *rend, int16_t x, int16_t y, int16_t rx, int16_t ry, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a); /* anti-aliased ellipse outline */

/* Fonts, images and the text-texture cache. */
enum { kImageLimit = 50, kTextLimit = 100 };
typedef struct ImageEntry {
  char *name;           /* heap copy of the path as the program gave it */
  SDL_Surface *surface; /* the decoded image; null when the file failed to load */
} ImageEntry;
typedef struct TextEntry {
  const char *name; /* the string the texture shows; not owned by the cache */
  SDL_Texture *texture;
} TextEntry;
extern const char *font_file_name;     /* the main TrueType font draw_text draws with, chosen when the runtime is
                                           built: it gives lines their box and draws what the fonts before it
                                           in the chain cannot */
extern ImageEntry images[kImageLimit]; /* image cache by exact path; entries stay until the process ends */
extern int32_t image_count;            /* entries of images in use */
extern TextEntry text[kTextLimit];     /* prepared text textures by string; the runtime itself adds none */
extern int32_t text_count;             /* entries of text in use */
void graphics_draw_texture(SDL_Texture *texture, int32_t x, int32_t y); /* whole texture at its size, at (x, y) */

/* Music. */
extern Mix_Music *music;               /* the loaded music; null when none */
void xMix_FreeMusic(Mix_Music **slot); /* frees the music in *slot, if any, and sets *slot to null */

#ifdef __cplusplus
}
#endif

#endif
