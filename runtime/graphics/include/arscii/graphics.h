/* graphics.h - the graphics runtime as programs call it: one window, drawing primitives, text, images, input
   and music. The process-wide state and the SDL-typed parts are in graphics_sdl.h.

   FIXED NAMES: compiled programs link to every function here by exactly these unmangled names and types.
   Renaming or removing one breaks every compiled program, even one that does nothing or has a twin:
   g_help, g_print_ and graphics_load_font do nothing; _clear is clear; g_init_pango and g_pango_quit start
   and end the font library (no Pango is involved). */
#ifndef ARSCII_GRAPHICS_H
#define ARSCII_GRAPHICS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A point of a point array: device or y-up coordinates as the function says (SDL_Point's layout). */
typedef struct Point {
  int32_t x, y;
} Point;

/* Window, frame and input. */
void g_init(const char *title, int32_t width, int32_t height); /* opens window and renderer; exit(1) on failure */
void g_quit(void);         /* destroys renderer and window, SDL_Quit; safe to repeat */
void g_initKeyArray(void); /* asks SDL for its keyboard state array */
void g_help(void);         /* does nothing */
void g_backgroundColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a); /* m_backgroundColor and the draw colour */
void g_color(int32_t r, int32_t g, int32_t b, int32_t a);           /* m_currentColor (low bytes) and the draw colour */
uint32_t g_getColor(void);         /* m_currentColor as r | g << 8 | b << 16 | a << 24 */
void g_clear(void);                /* clears in the background colour, then draws in the current colour again */
int32_t clear(void);               /* clears in the renderer's present draw colour; returns 0 */
void _clear(void);                 /* the same as clear */
uint8_t g_display(void);           /* presents the frame; returns m_quit */
void graphics_flip(void);          /* sleeps out the rest of a 16 ms frame and starts the next */
int32_t g_inverseY(int32_t y);     /* y-up row to device row: refreshes m_width/m_height, returns m_height - y - 1 */
uint8_t g_manageEvent(void);       /* drains the event queue, latching a quit in m_quit; returns m_quit */
int32_t g_keyb_input_update(void); /* drains the queue (1 at once on a quit) and refreshes key/oldKey; else 0 */
uint32_t isMousePressed(int32_t button);        /* non-zero while mouse button 1..32 is held; 0 for other numbers */
uint32_t getMouseCoord(int32_t *x, int32_t *y); /* pointer position in the window (device); the button word */
void draw_delay(int32_t ms);                    /* sleeps ms milliseconds (none for a negative count) */

/* Outlines and points; y-up coordinates unless the comment says device. They draw in the renderer's present
   draw colour and blend mode. A line with an end beyond 65536 pixels is first cut to the viewport. */
void g_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);                             /* line, both ends included */
void g_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3); /* edges 1-2, 2-3, 3-1 */
void g_rectangle(int32_t x, int32_t y, int32_t w, int32_t h);           /* outline; device top-left corner */
void draw_filled_rectangle(int32_t x, int32_t y, int32_t w, int32_t h); /* filled; device top-left corner */
void g_polygon(const Point *points, uint32_t count); /* closed outline; nothing for a count above INT32_MAX */
void draw_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides); /* outline, vertex 0 at angle 0 */
/* cols + 1 by rows + 1 lines */
void g_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cols, int32_t rows);
void g_point(int32_t x, int32_t y);                                                 /* one point; device */
void g_points(const Point *points, int32_t count);                                  /* count points; device */
void g_put_pixel(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a); /* own colour; current one kept */
void g_print_(void);                                                                /* does nothing */

/* Ellipses in the current colour, y-up centre; coordinates and radii are narrowed to 16 bits. */
void g_circle(int32_t x, int32_t y, int32_t radius); /* anti-aliased circle outline */
/* anti-aliased ellipse outline; leaves the current colour opaque */
void g_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry);
void g_ellipseFill(int32_t x, int32_t y, int32_t rx, int32_t ry); /* filled ellipse */
void draw_filled_circle(int32_t x, int32_t y, int32_t radius);    /* filled circle */
int g_filledEllipseRGBA(int16_t x, int16_t y, int16_t rx, int16_t ry, uint8_t r, uint8_t g, uint8_t b,
                        uint8_t a); /* filled ellipse in its own colour, device centre; the OR of SDL's results,
                                            -1 for a negative radius */

/* Filled triangles and regular polygons, y-up, in the renderer's present draw colour. */
/* rows from the lowest vertex up to, not including, the highest */
void g_triangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
/* triangle fan; a filled circle in the current colour from 30 sides */
void draw_filled_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides);

/* Text and images, in device coordinates. Text is laid out as one line: the direction of the paragraph from its
   first strong letter, runs in the order the Unicode Bidirectional Algorithm gives, each run shaped by HarfBuzz
   (joined letters, ligatures, marks, mirrored brackets right to left) and set at the shaper's advances. */
void g_init_pango(void); /* starts the font library; says so on standard error if it cannot */
void g_pango_quit(void); /* ends the font library, closing the fonts draw_text kept open */
/* Arscii text at size points in the current colour, its line's box (the main font's ascent and descent around the
   baseline) with its top-left at (x, y), ink beyond the box drawn too; the last two arguments change nothing. */
void draw_text(const char *text, int32_t x, int32_t y, int32_t size, int32_t unused1, int32_t unused2);
/* The runtime's own: the box draw_text covers with the same text and size, its width in *w and its height in
   *h (either may be null), 0 x 0 for an empty text; 0, or -1 with the message draw_text would print (before the
   font library is started, a size or a line too large) or a reason line (a size below 1). Measuring a line and
   then drawing it lays it out once. */
int32_t draw_text_size(const char *text, int32_t size, int32_t *w, int32_t *h);
/* The image file at path scaled into (x, y, w, h); 1 after a failure, else SDL_RenderCopy's result. */
int32_t draw_image(const char *path, int32_t x, int32_t y, int32_t w, int32_t h);

/* The cache of prepared text textures (graphics_sdl.h), which the runtime itself never fills. */
void graphics_load_font(void);                                  /* does nothing */
void graphics_draw_string(const char *s, int32_t x, int32_t y); /* texture of s, else the newest; none for "" */
int32_t graphics_string_width(const char *s);                   /* width of the texture of s; 0 if none or "" */
void graphics_wipe_text(void);                                  /* destroys the textures, empties the cache */
void graphics_draw_int(int32_t value, int32_t x, int32_t y);    /* digits leftwards from x - 12, 12 apart; none < 0 */

/* Music: one piece at a time through SDL2_mixer. */
int32_t sound_load(const char *path); /* opens the audio, loads path in place of any earlier music; 1 ok, 0 failed */
int32_t sound_play(void);             /* starts the music looping unless it plays; -1 when none is loaded, else 1 */
void sound_quit(void);                /* frees the music and the effects, and ends the mixer's decoders */
/* The runtime's own: path (byte for byte) played once over the music on a free mixer channel, decoded once and
   kept by its path (16 at most, the least recently played freed first); 1, or 0 after a reason line. */
int32_t sound_effect(const char *path);
void sound_stop(void); /* the runtime's own: stops the music; sound_play starts it again */

#ifdef __cplusplus
}
#endif

#endif
