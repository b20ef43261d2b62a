// Writes the room signalling messages as a serialized FileDescriptorSet, rebuilt from the message
// types that the protocol package ships (its generated code keeps field tables, not descriptors),
// so that protoc can generate C++ for them at build time.
// Usage: node descriptors.cjs <folder holding node_modules> <out.bin> <file name> Root...
'use strict';
const path = require('path');
const fs = require('fs');

const [, , prefix, out, fileName, ...roots] = process.argv;
const load = (name) => require(require.resolve(name, { paths: [prefix] }));
const pb = load('@bufbuild/protobuf');
const protocol = load('@livekit/protocol');
const { proto3, FileDescriptorSet, FileDescriptorProto, DescriptorProto, FieldDescriptorProto,
    OneofDescriptorProto, EnumDescriptorProto, EnumValueDescriptorProto, MessageOptions } = pb;

const PACKAGE = 'livekit';
const LABEL_OPTIONAL = 1, LABEL_REPEATED = 3, TYPE_MESSAGE = 11, TYPE_ENUM = 14;
const WELL_KNOWN = { 'google.protobuf.Timestamp': 'google/protobuf/timestamp.proto',
    'google.protobuf.Duration': 'google/protobuf/duration.proto',
    'google.protobuf.Empty': 'google/protobuf/empty.proto',
    'google.protobuf.Struct': 'google/protobuf/struct.proto' };

const messages = new Map(); // type name -> message type
const enums = new Map();    // type name -> enum type
const deps = new Set();

// A field's enum is held as its type description (name and values).
const enumInfo = (e) => (e.typeName ? e : proto3.getEnumType(e));
function visitEnum(e) {
    const info = enumInfo(e);
    enums.set(info.typeName, info);
}
function visit(type) {
    if (WELL_KNOWN[type.typeName]) { deps.add(WELL_KNOWN[type.typeName]); return; }
    if (messages.has(type.typeName)) return;
    messages.set(type.typeName, type);
    for (const f of type.fields.list()) {
        const value = f.kind === 'map' ? f.V : f;
        if (value.kind === 'message') visit(value.T);
        if (value.kind === 'enum') visitEnum(value.T);
    }
}
for (const root of roots) {
    if (!protocol[root]) throw new Error('no message type ' + root);
    visit(protocol[root]);
}

// A nested type needs the message that declares it, even when no field reaches that message.
const exported = new Map();
for (const value of Object.values(protocol))
    if (value && typeof value === 'function' && value.typeName && value.fields) exported.set(value.typeName, value);
for (let grew = true; grew;) {
    grew = false;
    for (const name of [...messages.keys(), ...enums.keys()]) {
        const parent = name.slice(0, name.lastIndexOf('.'));
        if (parent !== PACKAGE && !messages.has(parent)) {
            if (!exported.has(parent)) throw new Error('no message type ' + parent);
            visit(exported.get(parent));
            grew = true;
        }
    }
}

const entryName = (field) => field.split('_').map((w) => w.charAt(0).toUpperCase() + w.slice(1)).join('') + 'Entry';

function setValueType(fd, value) {
    if (value.kind === 'scalar') fd.type = value.T;
    else if (value.kind === 'enum') { fd.type = TYPE_ENUM; fd.typeName = '.' + enumInfo(value.T).typeName; }
    else { fd.type = TYPE_MESSAGE; fd.typeName = '.' + value.T.typeName; }
}

function describeMessage(type, shortName) {
    const d = new DescriptorProto({ name: shortName });
    const oneofs = [];
    const synthetic = [];
    for (const f of type.fields.list()) {
        const fd = new FieldDescriptorProto({ name: f.name, number: f.no, jsonName: f.jsonName });
        if (f.kind === 'map') {
            const entry = new DescriptorProto({ name: entryName(f.name), options: new MessageOptions({ mapEntry: true }) });
            const key = new FieldDescriptorProto({ name: 'key', number: 1, label: LABEL_OPTIONAL, type: f.K, jsonName: 'key' });
            const val = new FieldDescriptorProto({ name: 'value', number: 2, label: LABEL_OPTIONAL, jsonName: 'value' });
            setValueType(val, f.V);
            entry.field.push(key, val);
            d.nestedType.push(entry);
            fd.label = LABEL_REPEATED;
            fd.type = TYPE_MESSAGE;
            fd.typeName = '.' + type.typeName + '.' + entry.name;
        } else {
            fd.label = f.repeated ? LABEL_REPEATED : LABEL_OPTIONAL;
            setValueType(fd, f);
            if (f.oneof) {
                let i = oneofs.indexOf(f.oneof.name);
                if (i < 0) { oneofs.push(f.oneof.name); i = oneofs.length - 1; }
                fd.oneofIndex = i;
            } else if (f.opt) {
                fd.proto3Optional = true;
                synthetic.push(fd);
            }
        }
        d.field.push(fd);
    }
    for (const fd of synthetic) { oneofs.push('_' + fd.name); fd.oneofIndex = oneofs.length - 1; }
    for (const name of oneofs) d.oneofDecl.push(new OneofDescriptorProto({ name }));
    return d;
}

function describeEnum(info, shortName) {
    return new EnumDescriptorProto({ name: shortName,
        value: info.values.map((v) => new EnumValueDescriptorProto({ name: v.name, number: v.no })) });
}

const file = new FileDescriptorProto({ name: fileName, package: PACKAGE, syntax: 'proto3',
    dependency: [...deps].sort() });
const byName = new Map();
const parentOf = (name) => name.slice(0, name.lastIndexOf('.'));
const shortOf = (name) => name.slice(name.lastIndexOf('.') + 1);
const names = [...messages.keys(), ...enums.keys()].sort((a, b) => a.split('.').length - b.split('.').length || a.localeCompare(b));
for (const name of names) {
    if (!name.startsWith(PACKAGE + '.')) throw new Error('outside the package: ' + name);
    const parent = parentOf(name);
    const isEnum = enums.has(name);
    const node = isEnum ? describeEnum(enums.get(name), shortOf(name)) : describeMessage(messages.get(name), shortOf(name));
    if (parent === PACKAGE) (isEnum ? file.enumType : file.messageType).push(node);
    else {
        const owner = byName.get(parent);
        if (!owner) throw new Error('no parent message for ' + name);
        (isEnum ? owner.enumType : owner.nestedType).push(node);
    }
    if (!isEnum) byName.set(name, node);
}
fs.writeFileSync(out, new FileDescriptorSet({ file: [file] }).toBinary());
console.log(`${path.basename(out)}: ${messages.size} messages, ${enums.size} enums` + (deps.size ? `, imports ${[...deps].join(' ')}` : ''));
