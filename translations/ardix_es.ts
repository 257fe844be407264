<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Chooser</name>
    <message>
        <source>DX - Material type</source>
        <translation>DX - Tipo de material</translation>
    </message>
    <message>
        <source>DX - Material techonoloy</source>
        <translation>DX - Tecnología</translation>
    </message>
    <message>
        <source>DX - Material properties</source>
        <translation>DX - Propiedades</translation>
    </message>
    <message>
        <source>DX - Material techonology</source>
        <translation>DX - Tecnología</translation>
    </message>
    <message>
        <source>DX - Type of lateral load-resisting system</source>
        <translation>DX - Sistema resistente a cargas laterales</translation>
    </message>
    <message>
        <source>DX - system ductility</source>
        <translation>DX - Ductilidad del sistema</translation>
    </message>
    <message>
        <source>DY - Material type</source>
        <translation>DY - Tipo de material</translation>
    </message>
    <message>
        <source>DY - Material techonoloy</source>
        <translation>DY - Tecnología</translation>
    </message>
    <message>
        <source>DY - Material properties</source>
        <translation>DY - Propiedades</translation>
    </message>
    <message>
        <source>DY - Material techonology</source>
        <translation>DY - Tecnología</translation>
    </message>
    <message>
        <source>DY - Type of lateral load-resisting system</source>
        <translation>DY - Sistema resistente a cargas laterales</translation>
    </message>
    <message>
        <source>DY - system ductility</source>
        <translation>DY - Ductilidad del sistema</translation>
    </message>
    <message>
        <source>No. storeys above ground</source>
        <translation>Plantas sobre rasante</translation>
    </message>
    <message>
        <source>No. storeys below ground</source>
        <translation>Plantas bajo rasante</translation>
    </message>
    <message>
        <source>Height of grade</source>
        <translation>Altura de la planta baja</translation>
    </message>
    <message>
        <source>Slope of the ground</source>
        <translation>Pendiente del terreno</translation>
    </message>
    <message>
        <source>Building occupancy class - general</source>
        <translation>Uso del edificio - general</translation>
    </message>
    <message>
        <source>Building occupancy class - detail</source>
        <translation>Uso del edificio - detalle</translation>
    </message>
    <message>
        <source>Type of irregularity</source>
        <translation>Tipo de irregularidad</translation>
    </message>
    <message>
        <source>Plan structural irregularity - primary</source>
        <translation>Irregularidad en planta - primaria</translation>
    </message>
    <message>
        <source>Plan structural irregularity - secondary</source>
        <translation>Irregularidad en planta - secundaria</translation>
    </message>
    <message>
        <source>Vertical structural irregularity - primary</source>
        <translation>Irregularidad vertical - primaria</translation>
    </message>
    <message>
        <source>Vertical structural irregularity - secondary</source>
        <translation>Irregularidad vertical - secundaria</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Plan shape</source>
        <translation>Forma en planta</translation>
    </message>
    <message>
        <source>Material of exterior walls</source>
        <translation>Material de los muros exteriores</translation>
    </message>
    <message>
        <source>Roof shape</source>
        <translation>Forma de la cubierta</translation>
    </message>
    <message>
        <source>Roof covering</source>
        <translation>Acabado de cubierta</translation>
    </message>
    <message>
        <source>Roof system material</source>
        <translation>Material de la cubierta</translation>
    </message>
    <message>
        <source>Roof system type</source>
        <translation>Tipo de cubierta</translation>
    </message>
    <message>
        <source>Roof connections</source>
        <translation>Conexiones de la cubierta</translation>
    </message>
    <message>
        <source>Floor system material</source>
        <translation>Material del forjado</translation>
    </message>
    <message>
        <source>Floor system type</source>
        <translation>Tipo de forjado</translation>
    </message>
    <message>
        <source>Floor connections</source>
        <translation>Conexiones del forjado</translation>
    </message>
    <message>
        <source>Foundation system</source>
        <translation>Sistema de cimentación</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Latest possible date of construction or retrofit</source>
        <translation>Última fecha posible de construcción o refuerzo</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentarios</translation>
    </message>
</context>
<context>
    <name>Control</name>
    <message>
        <source>Material type:</source>
        <translation>Tipo de material:</translation>
    </message>
    <message>
        <source>Material technology:</source>
        <translation>Tecnología del material:</translation>
    </message>
    <message>
        <source>Material properties:</source>
        <translation>Propiedades del material:</translation>
    </message>
    <message>
        <source>Material technology (additional):</source>
        <translation>Tecnología del material (adicional):</translation>
    </message>
    <message>
        <source>Type of lateral load-resisting system:</source>
        <translation>Tipo de sistema resistente a cargas laterales:</translation>
    </message>
    <message>
        <source>System ductility:</source>
        <translation>Ductilidad del sistema:</translation>
    </message>
    <message>
        <source>Date of construction or retrofit (yyyy):</source>
        <translation>Fecha de construcción o refuerzo (aaaa):</translation>
    </message>
    <message>
        <source>Number of storeys above ground:</source>
        <translation>Número de plantas sobre rasante:</translation>
    </message>
    <message>
        <source>Number of storeys below ground:</source>
        <translation>Número de plantas bajo rasante:</translation>
    </message>
    <message>
        <source>Height of ground floor level above grade (m):</source>
        <translation>Altura de la planta baja sobre la rasante (m):</translation>
    </message>
    <message>
        <source>Slope of the ground (degrees):</source>
        <translation>Pendiente del terreno (grados):</translation>
    </message>
    <message>
        <source>Building occupancy class - general:</source>
        <translation>Uso del edificio - general:</translation>
    </message>
    <message>
        <source>Building occupancy class - detail:</source>
        <translation>Uso del edificio - detalle:</translation>
    </message>
    <message>
        <source>Type of irregularity:</source>
        <translation>Tipo de irregularidad:</translation>
    </message>
    <message>
        <source>Plan structural irregularity - primary:</source>
        <translation>Irregularidad estructural en planta - primaria:</translation>
    </message>
    <message>
        <source>Plan structural irregularity - secondary:</source>
        <translation>Irregularidad estructural en planta - secundaria:</translation>
    </message>
    <message>
        <source>Vertical structural irregularity - primary:</source>
        <translation>Irregularidad estructural vertical - primaria:</translation>
    </message>
    <message>
        <source>Vertical structural irregularity - secondary:</source>
        <translation>Irregularidad estructural vertical - secundaria:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posición:</translation>
    </message>
    <message>
        <source>Plan shape:</source>
        <translation>Forma en planta:</translation>
    </message>
    <message>
        <source>Material of exterior walls:</source>
        <translation>Material de los muros exteriores:</translation>
    </message>
    <message>
        <source>Roof shape:</source>
        <translation>Forma de la cubierta:</translation>
    </message>
    <message>
        <source>Roof covering:</source>
        <translation>Revestimiento de la cubierta:</translation>
    </message>
    <message>
        <source>Roof system material:</source>
        <translation>Material del sistema de cubierta:</translation>
    </message>
    <message>
        <source>Roof system type:</source>
        <translation>Tipo de sistema de cubierta:</translation>
    </message>
    <message>
        <source>Roof connections:</source>
        <translation>Conexiones de la cubierta:</translation>
    </message>
    <message>
        <source>Floor system material:</source>
        <translation>Material del sistema de forjado:</translation>
    </message>
    <message>
        <source>Floor system type:</source>
        <translation>Tipo de sistema de forjado:</translation>
    </message>
    <message>
        <source>Floor connections:</source>
        <translation>Conexiones del forjado:</translation>
    </message>
    <message>
        <source>Foundation system:</source>
        <translation>Sistema de cimentación:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>País:</translation>
    </message>
    <message>
        <source>Report Title:</source>
        <translation>Título del informe:</translation>
    </message>
    <message>
        <source>Authors:</source>
        <translation>Autores:</translation>
    </message>
    <message>
        <source>Region (province, state, etc.):</source>
        <translation>Región (provincia, estado, etc.):</translation>
    </message>
    <message>
        <source>Summary of this Building Typology:</source>
        <translation>Resumen de esta tipología de edificio:</translation>
    </message>
    <message>
        <source>Feedback:</source>
        <translation>Comentarios:</translation>
    </message>
    <message>
        <source>Omit code if corresponding parameter is unknown.</source>
        <translation>Omitir el código de los parámetros desconocidos.</translation>
    </message>
    <message>
        <source>Use same parameters in both directions.</source>
        <translation>Mismos parámetros en ambas direcciones.</translation>
    </message>
    <message>
        <source>Unspecified direction</source>
        <translation>Dirección no especificada</translation>
    </message>
    <message>
        <source>Parallel to street</source>
        <translation>Paralela a la calle</translation>
    </message>
    <message>
        <source>Orthogonal to street</source>
        <translation>Ortogonal a la calle</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
</context>
<context>
    <name>DescriptionFiles</name>
    <message>
        <source>Save changes?</source>
        <translation>¿Guardar los cambios?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>¿Guardar los cambios en %1?</translation>
    </message>
    <message>
        <source>Ardix description (*.ardix)</source>
        <translation>Descripción de Ardix (*.ardix)</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>CSV inventory (*.csv)</source>
        <translation>Inventario CSV (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>InventoryOptions</name>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Coma</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Punto y coma</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulador</translation>
    </message>
    <message>
        <source>Inventory overview of %1</source>
        <translation>Resumen del inventario %1</translation>
    </message>
    <message>
        <source>None: every row counts once</source>
        <translation>Ninguna: cada fila cuenta una vez</translation>
    </message>
    <message>
        <source>Taxonomy column:</source>
        <translation>Columna de taxonomía:</translation>
    </message>
    <message>
        <source>Weight column:</source>
        <translation>Columna de peso:</translation>
    </message>
    <message>
        <source>Delimiter:</source>
        <translation>Separador:</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Codificación:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Structural System</source>
        <translation>Sistema estructural</translation>
    </message>
    <message>
        <source>Direction X</source>
        <translation>Dirección X</translation>
    </message>
    <message>
        <source>Direction specification: </source>
        <translation>Especificación de la dirección: </translation>
    </message>
    <message>
        <source>Material of the lateral load-resisting system</source>
        <translation>Material del sistema resistente a cargas laterales</translation>
    </message>
    <message>
        <source>Lateral load-resisting system</source>
        <translation>Sistema resistente a cargas laterales</translation>
    </message>
    <message>
        <source>Direction Y</source>
        <translation>Dirección Y</translation>
    </message>
    <message>
        <source>Direction  specification: </source>
        <translation>Especificación de la dirección: </translation>
    </message>
    <message>
        <source>Building Information</source>
        <translation>Información del edificio</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Occupancy</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>Exterior Attributes</source>
        <translation>Atributos exteriores</translation>
    </message>
    <message>
        <source>Building Position within a block</source>
        <translation>Posición del edificio en la manzana</translation>
    </message>
    <message>
        <source>Shape of the Building Plan</source>
        <translation>Forma de la planta del edificio</translation>
    </message>
    <message>
        <source>Structural Irregularity</source>
        <translation>Irregularidad estructural</translation>
    </message>
    <message>
        <source>Exterior walls</source>
        <translation>Muros exteriores</translation>
    </message>
    <message>
        <source>Roof/Floor/Foundation</source>
        <translation>Cubierta/Forjado/Cimentación</translation>
    </message>
    <message>
        <source>Roof</source>
        <translation>Cubierta</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Forjado</translation>
    </message>
    <message>
        <source>Foundation</source>
        <translation>Cimentación</translation>
    </message>
    <message>
        <source>Create a Report</source>
        <translation>Crear un informe</translation>
    </message>
    <message>
        <source>Glossary</source>
        <translation>Glosario</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Taxonomy string for this building typology:</source>
        <translation>Cadena taxonómica de esta tipología de edificio:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Upload photo</source>
        <translation>Subir foto</translation>
    </message>
    <message>
        <source>Create PDF</source>
        <translation>Crear PDF</translation>
    </message>
    <message>
        <source>%1, value</source>
        <translation>%1, valor</translation>
    </message>
    <message>
        <source>%1, first value</source>
        <translation>%1, primer valor</translation>
    </message>
    <message>
        <source>%1, second value</source>
        <translation>%1, segundo valor</translation>
    </message>
</context>
<context>
    <name>ardix::ui::InventoryOverview</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Filas:</translation>
    </message>
    <message>
        <source>Valid rows:</source>
        <translation>Filas válidas:</translation>
    </message>
    <message>
        <source>Invalid rows:</source>
        <translation>Filas no válidas:</translation>
    </message>
    <message>
        <source>Typologies:</source>
        <translation>Tipologías:</translation>
    </message>
    <message>
        <source>Total weight:</source>
        <translation>Peso total:</translation>
    </message>
    <message>
        <source>Double-click a typology to open it in the main window.</source>
        <translation>Haga doble clic en una tipología para abrirla en la ventana principal.</translation>
    </message>
    <message>
        <source>Most common typologies</source>
        <translation>Tipologías más frecuentes</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Invalid rows</source>
        <translation>Filas no válidas</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Guardar como PDF...</translation>
    </message>
    <message>
        <source>Inventory overview - %1</source>
        <translation>Resumen del inventario - %1</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Leyendo %1...</translation>
    </message>
    <message>
        <source>%1 cannot be summed up: %2</source>
        <translation>No se puede resumir %1: %2</translation>
    </message>
    <message>
        <source>%1 (column %2)</source>
        <translation>%1 (columna %2)</translation>
    </message>
    <message>
        <source>Taxonomy string</source>
        <translation>Cadena de taxonomía</translation>
    </message>
    <message>
        <source>In words</source>
        <translation>En palabras</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>ardix::ui::MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>New description</source>
        <translation>Nueva descripción</translation>
    </message>
    <message>
        <source>Open description...</source>
        <translation>Abrir descripción...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Abrir reciente</translation>
    </message>
    <message>
        <source>Save description</source>
        <translation>Guardar descripción</translation>
    </message>
    <message>
        <source>Save description as...</source>
        <translation>Guardar descripción como...</translation>
    </message>
    <message>
        <source>Create PDF...</source>
        <translation>Crear PDF...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Copy taxonomy string</source>
        <translation>Copiar la cadena de taxonomía</translation>
    </message>
    <message>
        <source>Load taxonomy string from clipboard</source>
        <translation>Cargar la cadena de taxonomía del portapapeles</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Guía del usuario</translation>
    </message>
    <message>
        <source>Glossary</source>
        <translation>Glosario</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>About Ardix</source>
        <translation>Acerca de Ardix</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Inventory overview...</source>
        <translation>Resumen de inventario...</translation>
    </message>
    <message>
        <source>Copy compact string</source>
        <translation>Copiar la cadena compacta</translation>
    </message>
</context>
<context>
    <name>ardix::ui::TmainForm</name>
    <message>
        <source>Follows direction X while &quot;%1&quot; is ticked.</source>
        <translation>Sigue a la dirección X mientras «%1» está marcado.</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Escritura</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Choice</source>
        <translation>Elección</translation>
    </message>
    <message>
        <source>Upload Photo</source>
        <translation>Subir foto</translation>
    </message>
    <message>
        <source>Load String</source>
        <translation>Cargar cadena</translation>
    </message>
    <message>
        <source>The clipboard holds no taxonomy string: </source>
        <translation>El portapapeles no contiene una cadena de taxonomía: </translation>
    </message>
    <message>
        <source>The dropped text holds no taxonomy string: </source>
        <translation>El texto soltado no contiene una cadena de taxonomía: </translation>
    </message>
</context>
<context>
    <name>ardix::ui::TreportForm</name>
    <message>
        <source>Structural System</source>
        <translation>Sistema estructural</translation>
    </message>
    <message>
        <source>Building Information</source>
        <translation>Información del edificio</translation>
    </message>
    <message>
        <source>Exterior Attributes</source>
        <translation>Atributos exteriores</translation>
    </message>
    <message>
        <source>Roof/Floor/Foundation</source>
        <translation>Cubierta/Forjado/Cimentación</translation>
    </message>
    <message>
        <source>Addtional Information</source>
        <translation>Información adicional</translation>
    </message>
    <message>
        <source>Create Report</source>
        <translation>Crear informe</translation>
    </message>
    <message>
        <source>Select up to %1 attributes</source>
        <translation>Elegir hasta %1 atributos</translation>
    </message>
    <message>
        <source>Include all attributes</source>
        <translation>Incluir todos los atributos</translation>
    </message>
    <message>
        <source>(additional)</source>
        <translation>(adicional)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create report</source>
        <translation>Crear informe</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>%1 and %2 already exist.
Do you want to replace them?</source>
        <translation>%1 y %2 ya existen.
¿Desea reemplazarlos?</translation>
    </message>
</context>
</TS>
