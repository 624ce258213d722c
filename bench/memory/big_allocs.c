/*
 * big_allocs.c: an LD_PRELOAD shim that logs every allocation of at least BIGALLOC_MIN bytes
 * (default 1 MiB) and its free, with the frame it happened in and who asked, to find what makes a
 * resident-memory peak and when. Used by rss_timeline.sh -a; the frame number is read from the
 * frame shim's counter file (FRAMESHIM_FILE, word 1: swaps so far).
 *
 * Log ($BIGALLOC_LOG), one line an event:
 *   A <frame> <bytes> <address> <return address> ...   (big_allocs_report.py names them from the
 *                                                        process's mappings, rss_timeline's peak_smaps)
 *   F <frame> <bytes> <address>
 * Build: cc -O2 -fPIC -shared -o big_allocs.so big_allocs.c -ldl -lpthread
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);
extern void __libc_free(void*);

enum { kSlots = 4096, kDepth = 14 };
static struct { void* p; size_t n; } g_live[kSlots];
static pthread_mutex_t g_mu = PTHREAD_MUTEX_INITIALIZER;
static __thread int g_inside;
static size_t g_min = 0;
static int g_fd = -1;
static volatile uint64_t* g_counters;

static void init(void) {
  if (g_min) return;
  const char* m = getenv("BIGALLOC_MIN");
  g_min = m ? strtoull(m, NULL, 10) : (1u << 20);
  if (g_min == 0) g_min = 1;
  const char* log = getenv("BIGALLOC_LOG");
  g_fd = open(log ? log : "/tmp/big_allocs.log", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
}

static uint64_t frame(void) {
  if (!g_counters) {
    const char* f = getenv("FRAMESHIM_FILE");
    int fd = f ? open(f, O_RDONLY) : -1;
    if (fd < 0) return 0;
    void* p = mmap(NULL, 4096, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return 0;
    g_counters = (volatile uint64_t*)p;
  }
  return g_counters[1];
}

static void note_alloc(void* p, size_t n) {
  if (!p || n < g_min || g_inside) return;
  g_inside = 1;
  void* bt[kDepth];
  const int depth = backtrace(bt, kDepth);
  char line[1024];
  int at = snprintf(line, sizeof line, "A %llu %zu %p", (unsigned long long)frame(), n, p);
  for (int i = 2; i < depth && at < (int)sizeof line - 24; ++i) at += snprintf(line + at, 24, " %p", bt[i]);
  line[at++] = '\n';
  pthread_mutex_lock(&g_mu);
  for (int i = 0; i < kSlots; ++i)
    if (!g_live[i].p) {
      g_live[i].p = p;
      g_live[i].n = n;
      break;
    }
  if (write(g_fd, line, (size_t)at) < 0) g_fd = g_fd;
  pthread_mutex_unlock(&g_mu);
  g_inside = 0;
}

// backtrace() loads its unwinder on first use, which allocates: do that before anything is watched.
__attribute__((constructor)) static void warm_up(void) {
  void* bt[2];
  g_inside = 1;
  backtrace(bt, 2);
  g_inside = 0;
}

static void note_free(void* p) {
  if (!p || g_inside) return;
  g_inside = 1;
  pthread_mutex_lock(&g_mu);
  for (int i = 0; i < kSlots; ++i)
    if (g_live[i].p == p) {
      char line[96];
      const int n = snprintf(line, sizeof line, "F %llu %zu %p\n", (unsigned long long)frame(), g_live[i].n, p);
      if (write(g_fd, line, (size_t)n) < 0) g_fd = g_fd;
      g_live[i].p = NULL;
      break;
    }
  pthread_mutex_unlock(&g_mu);
  g_inside = 0;
}

void* malloc(size_t n) {
  init();
  void* p = __libc_malloc(n);
  note_alloc(p, n);
  return p;
}
void* calloc(size_t a, size_t b) {
  init();
  void* p = __libc_calloc(a, b);
  note_alloc(p, a * b);
  return p;
}
void* realloc(void* q, size_t n) {
  init();
  note_free(q);
  void* p = __libc_realloc(q, n);
  note_alloc(p, n);
  return p;
}
void free(void* p) {
  note_free(p);
  __libc_free(p);
}
int posix_memalign(void** out, size_t align, size_t n) {
  init();
  void* p = __libc_memalign(align, n);
  if (!p) return 12;
  *out = p;
  note_alloc(p, n);
  return 0;
}
void* aligned_alloc(size_t align, size_t n) {
  init();
  void* p = __libc_memalign(align, n);
  note_alloc(p, n);
  return p;
}
void* memalign(size_t align, size_t n) { return aligned_alloc(align, n); }
