/*
 * frame_shim.c: an LD_PRELOAD shim that counts what an SDL2 + OpenGL program does per presented
 * frame, for run_xvfb.sh. Any SDL2 + GL program can run under it, so our game and a peer are
 * measured the same way.
 *
 * Frames: SDL_GL_SwapWindow calls (one = a frame shown), with SDL_PollEvent, SDL_Delay and
 * SDL_GL_SetSwapInterval counted on the way, as the peer harness's shim does (same counter layout,
 * so the same reader works on both).
 *
 * GL calls: every GL entry point the program looks up through dlsym, glXGetProcAddress(ARB) or
 * eglGetProcAddress gets a two-instruction trampoline (count, jump on) instead of the driver's
 * address. Loaders such as libepoxy and SDL's own GL loading find every function that way. Calls
 * through a library linked straight to libGL's symbols are not seen.
 * At each swap the shim adds the frame's GL calls and draw calls (glDraw* and glMultiDraw*) to
 * running totals and to per-frame histograms, so a reader gets medians over any stretch by
 * subtracting two snapshots.
 *
 * Shared file ($FRAMESHIM_FILE), little-endian uint64 words:
 *   0..13  as the peer's shim: magic, swaps, poll_empty, poll_total, delays, delay_ms,
 *          last_swap_ns, first_swap_ns, drawable w, h (at the latest swap), swap interval asked (+100), its rc (+100),
 *          interval at first swap (+100), keys sent (always 0 here)
 *   14     GL calls so far, 15 draw calls so far, 16 GL entry points wrapped
 *   bytes 256 and 512: GL_RENDERER and GL_VERSION strings
 *   word 128 + i (i < 1024):   frames that made i draw calls (the last bucket: that many or more)
 *   word 1152 + i (i < 8192):  frames that made i GL calls (likewise)
 * x86-64 Linux only. Build: cc -O2 -fPIC -shared -o frame_shim.so frame_shim.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef union SDL_Event SDL_Event;
typedef unsigned int GLenum;

enum {
  W_MAGIC = 0,
  W_SWAPS,
  W_POLL_EMPTY,
  W_POLL_TOTAL,
  W_DELAY_CALLS,
  W_DELAY_MS,
  W_LAST_SWAP_NS,
  W_FIRST_SWAP_NS,
  W_DRAW_W,
  W_DRAW_H,
  W_SWAPINT_REQ,
  W_SWAPINT_RC,
  W_SWAPINT_NOW,
  W_KEYS_SENT,
  W_GL_CALLS,
  W_DRAW_CALLS,
  W_GL_WRAPPED,
  W_WORDS
};
#define HIST_DRAW 128
#define HIST_DRAW_N 1024
#define HIST_GL (HIST_DRAW + HIST_DRAW_N)
#define HIST_GL_N 8192
#define MAP_WORDS (HIST_GL + HIST_GL_N)

static uint64_t local_words[MAP_WORDS];
static uint64_t *words = local_words;
static char *strs;

/* ---- trampolines: slot i adds one to its counter and jumps to its real function -------------- */
#define NSLOTS 1024
__attribute__((visibility("hidden"))) uint64_t frameshim_calls[NSLOTS];
__attribute__((visibility("hidden"))) void *frameshim_real[NSLOTS];
extern char frameshim_tramps[] __attribute__((visibility("hidden")));
__asm__(
    ".pushsection .text\n"
    ".hidden frameshim_tramps\n"
    ".balign 16\n"
    "frameshim_tramps:\n"
    ".set slot, 0\n"
    ".rept 1024\n"
    "  addq $1, frameshim_calls+8*slot(%rip)\n"
    "  jmp *frameshim_real+8*slot(%rip)\n"
    "  .balign 16\n"
    "  .set slot, slot+1\n"
    ".endr\n"
    ".popsection\n");

static char *slot_name[NSLOTS];
static unsigned char slot_is_draw[NSLOTS];
static int n_slots;
static pthread_mutex_t slot_lock = PTHREAD_MUTEX_INITIALIZER;
static uint64_t last_gl, last_draw;

static void *(*real_dlsym)(void *, const char *);
static void *(*real_glx_proc)(const unsigned char *);
static void *(*real_glx_proc_arb)(const unsigned char *);
static void *(*real_egl_proc)(const char *);

static void *my_glx_proc(const unsigned char *name);
static void *my_glx_proc_arb(const unsigned char *name);
static void *my_egl_proc(const char *name);

static int is_gl_entry(const char *n) {
  /* glFoo, not glX / glx / glu helpers */
  return n[0] == 'g' && n[1] == 'l' && n[2] >= 'A' && n[2] <= 'Z' && n[2] != 'X';
}

static void *wrap(const char *name, void *p) {
  if (!p || !name || !is_gl_entry(name)) return p;
  void *out = p;
  pthread_mutex_lock(&slot_lock);
  int i;
  for (i = 0; i < n_slots; ++i)
    if (strcmp(slot_name[i], name) == 0) break;
  if (i < n_slots) {
    out = frameshim_tramps + 16 * i;
  } else if (n_slots < NSLOTS) {
    i = n_slots;
    slot_name[i] = strdup(name);
    slot_is_draw[i] = strncmp(name, "glDraw", 6) == 0 || strncmp(name, "glMultiDraw", 11) == 0;
    __atomic_store_n(&frameshim_real[i], p, __ATOMIC_RELEASE);
    n_slots = i + 1;
    words[W_GL_WRAPPED] = (uint64_t)n_slots;
    out = frameshim_tramps + 16 * i;
  }
  pthread_mutex_unlock(&slot_lock);
  return out;
}

static void find_real_dlsym(void) {
  if (real_dlsym) return;
  real_dlsym = (void *(*)(void *, const char *))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
  if (!real_dlsym) real_dlsym = (void *(*)(void *, const char *))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
  if (!real_dlsym) {
    fprintf(stderr, "frameshim: no dlsym\n");
    abort();
  }
}

/* The lookups themselves may be looked up (epoxy asks glXGetProcAddress for glXGetProcAddressARB):
 * hand out ours, so what they find is wrapped too. */
static void *hook(const char *name, void *p) {
  if (!p) return p;
  if (strcmp(name, "glXGetProcAddress") == 0) {
    real_glx_proc = (void *(*)(const unsigned char *))p;
    return (void *)my_glx_proc;
  }
  if (strcmp(name, "glXGetProcAddressARB") == 0) {
    real_glx_proc_arb = (void *(*)(const unsigned char *))p;
    return (void *)my_glx_proc_arb;
  }
  if (strcmp(name, "eglGetProcAddress") == 0) {
    real_egl_proc = (void *(*)(const char *))p;
    return (void *)my_egl_proc;
  }
  return wrap(name, p);
}

void *dlsym(void *handle, const char *name) {
  find_real_dlsym();
  return hook(name, real_dlsym(handle, name));
}

static void *my_glx_proc(const unsigned char *name) { return hook((const char *)name, real_glx_proc(name)); }
static void *my_glx_proc_arb(const unsigned char *name) {
  return hook((const char *)name, real_glx_proc_arb(name));
}
static void *my_egl_proc(const char *name) { return hook(name, real_egl_proc(name)); }

/* Programs that link libGL's lookups directly (not through dlsym) still get the trampolines. */
void *glXGetProcAddress(const unsigned char *name) {
  if (!real_glx_proc) {
    find_real_dlsym();
    real_glx_proc = (void *(*)(const unsigned char *))real_dlsym(RTLD_NEXT, "glXGetProcAddress");
  }
  return real_glx_proc ? my_glx_proc(name) : NULL;
}
void *glXGetProcAddressARB(const unsigned char *name) {
  if (!real_glx_proc_arb) {
    find_real_dlsym();
    real_glx_proc_arb = (void *(*)(const unsigned char *))real_dlsym(RTLD_NEXT, "glXGetProcAddressARB");
  }
  return real_glx_proc_arb ? my_glx_proc_arb(name) : NULL;
}
void *eglGetProcAddress(const char *name) {
  if (!real_egl_proc) {
    find_real_dlsym();
    real_egl_proc = (void *(*)(const char *))real_dlsym(RTLD_NEXT, "eglGetProcAddress");
  }
  return real_egl_proc ? my_egl_proc(name) : NULL;
}

/* ---- frames ----------------------------------------------------------------------------------- */
static void (*real_swap)(SDL_Window *);
static int (*real_poll)(SDL_Event *);
static void (*real_delay)(uint32_t);
static int (*real_setint)(int);

static uint64_t now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000000ull + (uint64_t)ts.tv_nsec;
}

static void *next(const char *name) {
  find_real_dlsym();
  void *p = real_dlsym(RTLD_NEXT, name);
  if (!p) {
    fprintf(stderr, "frameshim: cannot find %s\n", name);
    abort();
  }
  return p;
}

__attribute__((constructor)) static void shim_init(void) {
  const char *path = getenv("FRAMESHIM_FILE");
  if (path && *path) {
    const size_t bytes = sizeof(uint64_t) * MAP_WORDS;
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && ftruncate(fd, (off_t)bytes) == 0) {
      void *m = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (m != MAP_FAILED) {
        words = (uint64_t *)m;
        strs = (char *)m + 256;
      }
    }
    if (fd >= 0) close(fd);
  }
  __atomic_store_n(&words[W_MAGIC], 0x5357415043545231ull, __ATOMIC_RELEASE);
}

static void (*getsize)(SDL_Window *, int *, int *);

static void first_swap(void) {
  int (*getint)(void) = (int (*)(void))next("SDL_GL_GetSwapInterval");
  const unsigned char *(*getstr)(GLenum) = (const unsigned char *(*)(GLenum))real_dlsym(RTLD_DEFAULT, "glGetString");
  words[W_SWAPINT_NOW] = (uint64_t)(getint() + 100);
  if (strs && getstr) {
    const unsigned char *r = getstr(0x1F01);
    const unsigned char *v = getstr(0x1F02);
    if (r) snprintf(strs, 256, "%s", (const char *)r);
    if (v) snprintf(strs + 256, 256, "%s", (const char *)v);
  }
  words[W_FIRST_SWAP_NS] = now_ns();
}

static void count_frame(void) {
  uint64_t gl = 0, draw = 0;
  const int n = __atomic_load_n(&n_slots, __ATOMIC_ACQUIRE);
  for (int i = 0; i < n; ++i) {
    gl += frameshim_calls[i];
    if (slot_is_draw[i]) draw += frameshim_calls[i];
  }
  const uint64_t fg = gl - last_gl, fd = draw - last_draw;
  last_gl = gl;
  last_draw = draw;
  words[HIST_DRAW + (fd < HIST_DRAW_N ? fd : HIST_DRAW_N - 1)]++;
  words[HIST_GL + (fg < HIST_GL_N ? fg : HIST_GL_N - 1)]++;
  __atomic_store_n(&words[W_GL_CALLS], gl, __ATOMIC_RELAXED);
  __atomic_store_n(&words[W_DRAW_CALLS], draw, __ATOMIC_RELAXED);
}

void SDL_GL_SwapWindow(SDL_Window *win) {
  if (!real_swap) real_swap = (void (*)(SDL_Window *))next("SDL_GL_SwapWindow");
  if (words[W_SWAPS] == 0) first_swap();
  if (!getsize) getsize = (void (*)(SDL_Window *, int *, int *))next("SDL_GL_GetDrawableSize");
  int w = 0, h = 0;  /* at every swap: a game may size its window after the first frame */
  getsize(win, &w, &h);
  words[W_DRAW_W] = (uint64_t)w;
  words[W_DRAW_H] = (uint64_t)h;
  real_swap(win);
  count_frame();
  __atomic_store_n(&words[W_LAST_SWAP_NS], now_ns(), __ATOMIC_RELAXED);
  __atomic_add_fetch(&words[W_SWAPS], 1, __ATOMIC_RELEASE);
}

int SDL_PollEvent(SDL_Event *ev) {
  if (!real_poll) real_poll = (int (*)(SDL_Event *))next("SDL_PollEvent");
  int rc = real_poll(ev);
  __atomic_add_fetch(&words[W_POLL_TOTAL], 1, __ATOMIC_RELAXED);
  if (rc == 0) __atomic_add_fetch(&words[W_POLL_EMPTY], 1, __ATOMIC_RELAXED);
  return rc;
}

void SDL_Delay(uint32_t ms) {
  if (!real_delay) real_delay = (void (*)(uint32_t))next("SDL_Delay");
  __atomic_add_fetch(&words[W_DELAY_CALLS], 1, __ATOMIC_RELAXED);
  __atomic_add_fetch(&words[W_DELAY_MS], ms, __ATOMIC_RELAXED);
  real_delay(ms);
}

int SDL_GL_SetSwapInterval(int interval) {
  if (!real_setint) real_setint = (int (*)(int))next("SDL_GL_SetSwapInterval");
  int rc = real_setint(interval);
  words[W_SWAPINT_REQ] = (uint64_t)(interval + 100);
  words[W_SWAPINT_RC] = (uint64_t)(rc + 100);
  return rc;
}

__attribute__((destructor)) static void shim_fini(void) {
  fprintf(stderr, "frameshim: swaps=%llu gl_calls=%llu draw_calls=%llu gl_entry_points=%d renderer=\"%s\"\n",
          (unsigned long long)words[W_SWAPS], (unsigned long long)words[W_GL_CALLS],
          (unsigned long long)words[W_DRAW_CALLS], n_slots, strs ? strs : "?");
  if (getenv("FRAMESHIM_LIST"))
    for (int i = 0; i < n_slots; ++i)
      fprintf(stderr, "frameshim: %10llu %s\n", (unsigned long long)frameshim_calls[i], slot_name[i]);
}
