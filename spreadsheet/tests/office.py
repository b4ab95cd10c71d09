# SPDX-License-Identifier: MIT
"""A headless soffice of a test's or benchmark's own, under /usr/bin/python3 (python3-uno)."""
import atexit
import os
import shutil
import signal
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

SOFFICE = "/usr/lib/libreoffice/program/soffice"


def property_values(**values):
    result = []
    for name, value in values.items():
        item = PropertyValue()
        item.Name, item.Value = name, value
        result.append(item)
    return tuple(result)


# A profile's settings for an interface in another language: its texts and function names, and
# the locale its new documents (and so the formula separators) take.
LANGUAGE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>{0}</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>{0}</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/General"><prop oor:name="UILocale" oor:op="fuse"><value>{0}</value></prop></item>
</oor:items>
"""


class Office:
    """A soffice of the test's own: a profile in a temporary folder, a pipe named after it, and
    the extension loaded as a bundled one (unopkg refuses root without --shared); with a language
    (sv-SE), its interface in that language (its language pack installed)."""

    def __init__(self, extension=None, library_folder=None, language=None):
        self.folder = tempfile.mkdtemp(prefix="base50-calc-")
        if language:
            os.makedirs(os.path.join(self.folder, "profile", "user"))
            with open(os.path.join(self.folder, "profile", "user", "registrymodifications.xcu"), "w",
                      encoding="utf-8") as settings:
                settings.write(LANGUAGE_SETTINGS.format(language))
        arguments = [SOFFICE, "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                     "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(self.folder + "/profile")]
        environment = dict(os.environ)
        if extension:
            bundled = os.path.join(self.folder, "extensions")
            shutil.copytree(extension, os.path.join(bundled, "base50"))
            arguments.append("-env:BUNDLED_EXTENSIONS=" + uno.systemPathToFileUrl(bundled))
        if library_folder:
            environment["LD_LIBRARY_PATH"] = library_folder
        self.pipe = "base50-calc-%d-%s" % (os.getpid(), language or "default")
        arguments.append("--accept=pipe,name=%s;urp;" % self.pipe)
        self.log = open(os.path.join(self.folder, "soffice.log"), "w")
        self.process = subprocess.Popen(arguments, env=environment, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        atexit.register(self.close)

    def connect(self, seconds=180):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + seconds
        while True:
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("soffice did not answer: " + open(self.log.name).read())
                time.sleep(0.2)
        self.context = context
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)

    def close(self):
        if self.process.poll() is None:
            # soffice starts soffice.bin as its child, in the group the test made for it.
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def new_document(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, property_values(Hidden=True))

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                                 property_values(Hidden=True))
