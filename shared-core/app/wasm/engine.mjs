// The page's door into the engine module: records in and out as JavaScript
// values (JSON.stringify in, JSON.parse out), bytes copied into the heap
// once per call and copied out of it before the engine can reuse the
// memory. Embind objects are deleted here, so callers never leak heap.

import createEngine from './vexmoor-engine.mjs';

/** An answer the engine could not give: bad input, a record that does not read. */
export class EngineError extends Error {
  constructor(message) {
    super(message);
    this.name = 'EngineError';
  }
}

// Locale-aware order of paths, as the engine's records expect: the root
// collation at its default strength, then code point order for paths it
// holds equal. Only the front end has a collator, so ordering lives here.
const rootCollator = new Intl.Collator('und');

function codePointCompare(a, b) {
  const left = a[Symbol.iterator]();
  const right = b[Symbol.iterator]();
  for (;;) {
    const x = left.next();
    const y = right.next();
    if (x.done || y.done) return x.done === y.done ? 0 : x.done ? -1 : 1;
    const cx = x.value.codePointAt(0);
    const cy = y.value.codePointAt(0);
    if (cx !== cy) return cx < cy ? -1 : 1;
  }
}

export function comparePaths(a, b) {
  return rootCollator.compare(a, b) || codePointCompare(a, b);
}

function parsed(reply) {
  if (!reply.ok) throw new EngineError(reply.error);
  return JSON.parse(reply.json);
}

// A reply whose answer is a text (a file's, a message's) rather than a record.
function fileText(reply) {
  if (!reply.ok) throw new EngineError(reply.error);
  return reply.json;
}

function text(value) {
  return JSON.stringify(value);
}

const utf8Decoder = new TextDecoder();

// A JSON answer handed over as UTF-8 bytes, read at once and freed.
function parsedBytes(owned) {
  try {
    if (!owned.ok()) throw new EngineError(owned.error());
    return JSON.parse(utf8Decoder.decode(owned.view()));
  } finally {
    owned.delete();
  }
}

export class Engine {
  /** @param module a module made by vexmoor-engine.mjs's factory */
  constructor(module) {
    this.module = module;
  }

  // Runs fn(address, size) with the bytes in the heap, freeing them after.
  withHeapBytes(bytes, fn) {
    const size = bytes.length;
    if (size === 0) return fn(0, 0);
    const address = this.module._malloc(size);
    if (address === 0) throw new EngineError(`cannot hold ${size} bytes in the engine's memory`);
    try {
      // HEAPU8 is replaced when memory grows: read it after the malloc.
      this.module.HEAPU8.set(bytes, address);
      return fn(address, size);
    } finally {
      this.module._free(address);
    }
  }

  prettyJson(jsonText) {
    const reply = this.module.prettyJson(jsonText);
    if (!reply.ok) throw new EngineError(reply.error);
    return reply.json;
  }

  // --- intake
  describeFolderSource(pickedFiles) {
    return parsed(this.module.describeFolderSource(text(pickedFiles)));
  }
  describeImageSource(pickedFile) {
    return parsed(this.module.describeImageSource(text(pickedFile)));
  }
  describeMockSource() {
    return JSON.parse(this.module.describeMockSource());
  }
  filesToScan(pickedFiles, recursive = true) {
    return parsed(this.module.filesToScan(text(pickedFiles), recursive));
  }
  scanFile(pickedFile, bytes, sha256 = '') {
    return parsed(
      this.withHeapBytes(bytes, (address, size) => this.module.scanFile(text(pickedFile), address, size, sha256)),
    );
  }
  // An image file and the files of its FAT12 volume: {source, files}.
  scanImage(pickedFile, bytes, sha256 = '') {
    return parsed(
      this.withHeapBytes(bytes, (address, size) => this.module.scanImage(text(pickedFile), address, size, sha256)),
    );
  }
  sha256Hex(bytes) {
    return this.withHeapBytes(bytes, (address, size) => this.module.sha256Hex(address, size));
  }
  // When the mock disk's first file was saved, in local time (month 1..12).
  mockDiskFirstFileDate() {
    return this.module.mockDiskFirstFileDate();
  }
  mockDiskFiles(firstFileTime) {
    return JSON.parse(this.module.mockDiskFiles(firstFileTime));
  }
  mockEntryBytes(scannedFile) {
    const owned = this.module.mockEntryBytes(text(scannedFile));
    try {
      if (!owned.ok()) throw new EngineError(owned.error());
      return owned.view().slice();
    } finally {
      owned.delete();
    }
  }
  // A file of an image's volume, read again from the image's bytes.
  imageEntryBytes(imageBytes, scannedFile) {
    const owned = this.withHeapBytes(imageBytes, (address, size) =>
      this.module.imageEntryBytes(address, size, text(scannedFile)),
    );
    try {
      if (!owned.ok()) throw new EngineError(owned.error());
      return owned.view().slice();
    } finally {
      owned.delete();
    }
  }
  // The records sorted as the window shows them (see comparePaths).
  sortByPath(files) {
    return files
      .map((file, index) => ({ file, index }))
      .sort((a, b) => comparePaths(a.file.path, b.file.path) || a.index - b.index)
      .map(({ file }) => file);
  }

  // A load handed in once; its handle answers the tree, facts, log lines,
  // reports and package runs without the records crossing again.
  loadSource(source, files) {
    return new LoadedSourceView(this, new this.module.LoadedSource(text(source), text(files)));
  }

  // A load handed in a slice at a time: no one call reads every record, so
  // the caller may let its thread do other work between the slices.
  beginLoad(source) {
    return new SourceLoading(this, new this.module.LoadingSource(text(source)));
  }

  // The calls below take the records each time; the Node parity test drives
  // them one by one against the command line.
  sourceFacts(files) {
    return parsed(this.module.sourceFacts(text(files)));
  }

  // --- the result tree
  results(files) {
    return new ResultsView(this.module, new this.module.Results(text(files)));
  }

  // --- messages
  loadMessages(source, files) {
    return parsed(this.module.loadMessages(text(source), text(files)));
  }
  classificationMessages(files) {
    return parsed(this.module.classificationMessages(text(files)));
  }
  scanSummaryMessages(files) {
    return parsed(this.module.scanSummaryMessages(text(files)));
  }
  actionStartMessages(action, mode = 'file') {
    return parsed(this.module.actionStartMessages(action, mode));
  }
  packageMessages(packageResult, packagePath) {
    return parsed(this.module.packageMessages(text(packageResult), packagePath));
  }
  // The message's text in the language, unstamped.
  renderMessage(language, message) {
    return fileText(this.module.renderMessage(language, text(message)));
  }
  text(language, key, values) {
    return this.module.text(language, key, values === undefined ? '' : text(values));
  }
  logLine(hour, minute, second, line) {
    return this.module.logLine(hour, minute, second, line);
  }
  startLines(hour, minute, second) {
    return JSON.parse(this.module.startLines(hour, minute, second));
  }
  // A new window's opening lines in its language, stamped.
  openingLines(language, hour, minute, second) {
    return JSON.parse(this.module.openingLines(language, hour, minute, second));
  }

  // --- reports
  reportRecord(window) {
    return parsed(this.module.reportRecord(text(window)));
  }
  plainReportRecord(source, files, generatedAt) {
    return parsed(this.module.plainReportRecord(text(source), text(files), generatedAt));
  }
  // The two report files' texts, as written into a package.
  reportText(reportRecord) {
    return fileText(this.module.reportText(text(reportRecord)));
  }
  reportJsonText(reportRecord) {
    return fileText(this.module.reportJsonText(text(reportRecord)));
  }
  backupRecord(packageResult) {
    return parsed(this.module.backupRecord(text(packageResult)));
  }

  // --- package actions
  packageFolderName(now) {
    return this.module.packageFolderName(now);
  }
  // The name to try for a package folder on attempt 1, 2, 3, ... when the earlier ones are taken.
  packageFolderCandidate(name, attempt) {
    return this.module.packageFolderCandidate(name, attempt);
  }
  rawImageStatusText(status) {
    return this.module.rawImageStatusText(status);
  }
  packageRun(request) {
    return new PackageRunView(this, new this.module.PackageRun(text(request)));
  }

  // Runs a package action to its end with a driver doing the I/O (see drivePackage).
  runPackage(request, driver) {
    return drivePackage(this.packageRun(request), driver);
  }

  // --- floppy images
  // Throws the reason when the request's files do not fit.
  checkImageRoom(request) {
    parsed(this.module.imageRefusal(text(request)));
  }
  imageFileName(request) {
    return parsed(this.module.imageFileName(text(request)));
  }
  // contents[i] belongs to request.files[i]: {record, bytes}.
  makeImage(request, contents) {
    const joined = new Uint8Array(contents.reduce((total, bytes) => total + bytes.length, 0));
    let at = 0;
    for (const bytes of contents) {
      joined.set(bytes, at);
      at += bytes.length;
    }
    const made = this.withHeapBytes(joined, (address, size) => this.module.makeImage(text(request), address, size));
    try {
      if (!made.ok()) throw new EngineError(made.error());
      return { record: JSON.parse(made.record()), bytes: made.view().slice() };
    } finally {
      made.delete();
    }
  }

  // --- single-file conversion
  convertFile(name, bytes) {
    const conversion = this.withHeapBytes(bytes, (address, size) => this.module.convertFile(name, address, size));
    try {
      const files = [];
      for (let i = 0; i < conversion.fileCount(); ++i) {
        files.push({ path: conversion.filePath(i), bytes: conversion.fileBytes(i).slice() });
      }
      return {
        route: routeName(this.module, conversion.route()),
        produced: conversion.produced(),
        record: conversion.json() === '' ? null : JSON.parse(conversion.json()),
        files,
      };
    } finally {
      conversion.delete();
    }
  }
}

function routeName(module, route) {
  for (const name of ['voiceBank', 'song', 'kxx', 'kseq', 'none']) {
    if (module.ConversionRoute[name] === route) return name;
  }
  return 'none';
}

// Runs a package run to its end with a driver doing the I/O; a driver call
// that throws (or rejects) fails that step with the error's message.
async function drivePackage(run, driver) {
  try {
    for (;;) {
      const step = run.next();
      if (step.kind === 'finished') return { ok: true, result: step.result, report: run.report() };
      if (step.kind === 'failed') return { ok: false, failure: step.failure, report: run.report() };
      let bytes;
      try {
        bytes = await performStep(step, run, driver);
      } catch (error) {
        run.complete({ done: false, message: error instanceof Error ? error.message : String(error) });
        continue;
      }
      run.complete({ done: true }, bytes);
    }
  } finally {
    run.dispose();
  }
}

async function performStep(step, run, driver) {
  if (step.kind === 'readEntry') return await driver.readEntry(step.entryIndex);
  if (step.kind === 'progress') {
    driver.progress?.(step.progress);
    return undefined;
  }
  if (step.kind !== 'write') throw new EngineError(`unknown package step "${step.kind}"`);
  switch (step.content) {
    case 'text':
      await driver.writeText(step.path, step.text);
      return undefined;
    case 'bytes':
      await driver.writeBytes(step.path, run.stepBytes());
      return undefined;
    case 'entry':
      await driver.copyEntry(step.path, step.entryIndex);
      return undefined;
    case 'image':
      await driver.copyImage(step.path);
      return undefined;
    default:
      throw new EngineError(`unknown write content "${step.content}"`);
  }
}

export class ResultsView {
  constructor(module, results) {
    this.results = results;
  }
  /** Why the records did not read, or "". */
  get error() {
    return this.results.error();
  }
  roots() {
    return JSON.parse(this.results.roots());
  }
  categories() {
    return JSON.parse(this.results.categories());
  }
  initialSelection() {
    return JSON.parse(this.results.initialSelection());
  }
  visibleRows(categoryKey, expandedIds = []) {
    return parsed(this.results.visibleRows(categoryKey, text(expandedIds)));
  }
  visibleRowsBelow(categoryKey, id, expandedIds = []) {
    return parsed(this.results.visibleRowsBelow(categoryKey, id, text(expandedIds)));
  }
  tableRows(categoryKey, expandedIds = []) {
    return parsedBytes(this.results.tableRows(categoryKey, text(expandedIds)));
  }
  tableRowsBelow(categoryKey, id, expandedIds = []) {
    return parsedBytes(this.results.tableRowsBelow(categoryKey, id, text(expandedIds)));
  }
  node(id) {
    return JSON.parse(this.results.node(id));
  }
  nodeDetails(id) {
    return JSON.parse(this.results.nodeDetails(id));
  }
  rowSummary(id) {
    return JSON.parse(this.results.rowSummary(id));
  }
  fileNote(fileId, language) {
    return this.results.fileNote(fileId, language);
  }
  dispose() {
    if (!this.results.isDeleted()) this.results.delete();
  }
}

export class LoadedSourceView extends ResultsView {
  constructor(engine, loaded) {
    super(engine.module, loaded);
    this.engine = engine;
  }
  facts() {
    return parsed(this.results.facts());
  }
  loadMessages() {
    return parsed(this.results.loadMessages());
  }
  classificationMessages() {
    return parsed(this.results.classificationMessages());
  }
  scanSummaryMessages() {
    return parsed(this.results.scanSummaryMessages());
  }
  reportRecord(window) {
    return parsed(this.results.reportRecord(text(window)));
  }
  plainReportRecord(generatedAt) {
    return parsed(this.results.plainReportRecord(generatedAt));
  }
  packageRun(request) {
    return new PackageRunView(this.engine, this.results.packageRun(text(request)));
  }
  // --- floppy images of the load
  filesForImage(all = false) {
    return parsed(this.results.filesForImage(all));
  }
  imageRequest(format, label, indices) {
    return parsed(this.results.imageRequest(text(format), label, text(indices)));
  }
  runPackage(request, driver) {
    return drivePackage(this.packageRun(request), driver);
  }
}

export class SourceLoading {
  constructor(engine, loading) {
    this.engine = engine;
    this.loading = loading;
  }
  /** The next records in source order, each the JSON text of a ScannedFile, taken as they are. */
  add(recordTexts) {
    this.loading.add(`[${recordTexts.join(',')}]`);
  }
  /** The load of every record added; this handle is spent. */
  finish() {
    try {
      return new LoadedSourceView(this.engine, this.loading.finish());
    } finally {
      this.dispose();
    }
  }
  dispose() {
    if (!this.loading.isDeleted()) this.loading.delete();
  }
}

export class PackageRunView {
  constructor(engine, run) {
    this.engine = engine;
    this.run = run;
  }
  next() {
    return JSON.parse(this.run.next());
  }
  /** A copy of the current write step's bytes. */
  stepBytes() {
    return this.run.stepBytes().slice();
  }
  complete(outcome, bytes) {
    if (bytes === undefined) {
      this.run.complete(text(outcome));
      return;
    }
    this.engine.withHeapBytes(bytes, (address, size) => this.run.completeWithBytes(text(outcome), address, size));
  }
  /** The report record with the action's backup record; null before the end. */
  report() {
    const record = this.run.report();
    return record === '' ? null : JSON.parse(record);
  }
  dispose() {
    if (!this.run.isDeleted()) this.run.delete();
  }
}

/** Instantiates the module (options as for its factory) and wraps it. */
export async function loadEngine(options = {}) {
  return new Engine(await createEngine(options));
}
