"""What the X server shows of the game's menus, read straight from it (libX11 through ctypes):
which override-redirect windows (Qt's drop-down menus) are mapped, and which window has
the keyboard focus. Looking changes nothing in the game: no accessibility query, no hook.
"""
import ctypes
import ctypes.util
import time

_x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_Window = ctypes.c_ulong


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = _Window
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                          ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Attributes)]
_x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Window), ctypes.POINTER(ctypes.c_int)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XSelectInput.argtypes = [ctypes.c_void_p, _Window, ctypes.c_long]
_x.XPending.argtypes = [ctypes.c_void_p]
_x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_SUBSTRUCTURE_NOTIFY = 1 << 19
_UNMAP_NOTIFY, _MAP_NOTIFY = 18, 19
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore = _ERROR_HANDLER(lambda display, error: 0)  # a window gone between two calls
_x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x.XSetErrorHandler(_ignore)


class XWatch:
    def __init__(self, display):
        self.display = _x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display %s" % display)
        self.root = _x.XDefaultRootWindow(self.display)
        # The root's children mapped and unmapped, told by the server: a menu shown for less
        # time than one look takes is still seen.
        _x.XSelectInput(self.display, self.root, _SUBSTRUCTURE_NOTIFY)
        self.mapped = []  # (t, window) of each override-redirect window mapped, since the last Mapped()

    def Close(self):
        _x.XCloseDisplay(self.display)

    def Popups(self):
        """The mapped override-redirect windows, as (id, x, y, width, height), bottom first."""
        root, parent = _Window(), _Window()
        children = ctypes.POINTER(_Window)()
        count = ctypes.c_uint()
        if not _x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        attributes = _Attributes()
        for i in range(count.value):
            window = children[i]
            if not _x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
                continue
            if attributes.override_redirect and attributes.map_state == 2 and attributes.width > 1:
                found.append((window, attributes.x, attributes.y, attributes.width, attributes.height))
        if children:
            _x.XFree(children)
        return found

    def _Drain(self):
        event = (ctypes.c_long * 24)()
        while _x.XPending(self.display):
            _x.XNextEvent(self.display, event)
            raw = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))
            if raw[0] == _MAP_NOTIFY:
                # XMapEvent: type, serial, send_event, display, event, window, override_redirect
                window, override = event[5], ctypes.cast(ctypes.byref(event, 48), ctypes.POINTER(ctypes.c_int))[0]
                if override:
                    self.mapped.append((time.time(), window))

    def Mapped(self):
        """The override-redirect windows mapped since the last call, as (t, id), however briefly."""
        self._Drain()
        mapped, self.mapped = self.mapped, []
        return mapped

    def Parent(self, window):
        """The window's parent: the root until a window manager has framed it."""
        root, parent = _Window(), _Window()
        children = ctypes.POINTER(_Window)()
        count = ctypes.c_uint()
        if not _x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            return None
        if children:
            _x.XFree(children)
        return parent.value

    def Focus(self):
        window, revert = _Window(), ctypes.c_int()
        _x.XGetInputFocus(self.display, ctypes.byref(window), ctypes.byref(revert))
        return window.value

    def Watch(self, seconds, step=0.002):
        """Samples (t, popups' ids, focus) for a while; only the samples that differ from the one before."""
        samples = []
        end = time.time() + seconds
        while True:
            now = time.time()
            self._Drain()
            sample = (now, tuple(p[0] for p in self.Popups()), self.Focus())
            if not samples or sample[1:] != samples[-1][1:]:
                samples.append(sample)
            if now >= end:
                return samples
            time.sleep(step)
