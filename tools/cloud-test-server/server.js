'use strict';
// An in-memory server speaking the CouchDB replication protocol, for the sync tests only.
// It listens on 127.0.0.1 on a port the system chooses and prints "listening <port>" once
// ready. The admin's name and password come from RACER_CLOUD_ADMIN ("name:password"); the
// tests create the admin, the users and their databases over HTTP.
//
// A guard in front answers 403 where the server would otherwise do what no client of the
// game may do: create or delete a database without the admin's credentials (unguarded, a
// refused creation ends the process) and write with new_edits=false.
const express = require('express');
const PouchDB = require('pouchdb-core')
  .plugin(require('pouchdb-adapter-memory'))
  .plugin(require('pouchdb-adapter-http'))
  .plugin(require('pouchdb-mapreduce'))
  .plugin(require('pouchdb-replication'));

const admin = process.env.RACER_CLOUD_ADMIN || '';
const adminHeader = admin ? 'Basic ' + Buffer.from(admin).toString('base64') : null;
const MemoryPouch = PouchDB.defaults({ adapter: 'memory' });

const app = express();
app.use((req, res, next) => {
  const path = req.path;
  const databaseLevel = /^\/[^/_][^/]*\/?$/.test(path);
  const isAdmin = adminHeader !== null && req.headers.authorization === adminHeader;
  if (databaseLevel && (req.method === 'PUT' || req.method === 'DELETE') && !isAdmin) {
    res.status(403).json({ error: 'forbidden', reason: 'Only the admin creates or deletes databases.' });
    return;
  }
  if (String(req.query.new_edits) === 'false' || /"new_edits"\s*:\s*false/.test(req.headers['x-racer-peek'] || '')) {
    res.status(403).json({ error: 'forbidden', reason: 'new_edits=false is not allowed.' });
    return;
  }
  if (req.method === 'POST' && /\/_bulk_docs\/?$/.test(path)) {
    // The body is read by the server below; refuse new_edits=false inside it too.
    let chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const body = Buffer.concat(chunks);
      let parsed = null;
      try { parsed = JSON.parse(body.toString('utf8')); } catch (e) { parsed = null; }
      if (parsed && parsed.new_edits === false) {
        res.status(403).json({ error: 'forbidden', reason: 'new_edits=false is not allowed.' });
        return;
      }
      req.body = parsed;
      req._body = true;
      next();
    });
    return;
  }
  next();
});
app.use('/', require('express-pouchdb')(MemoryPouch, { mode: 'fullCouchDB', inMemoryConfig: true, logPath: '/dev/null' }));

const server = app.listen(0, '127.0.0.1', () => {
  process.stdout.write('listening ' + server.address().port + '\n');
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
